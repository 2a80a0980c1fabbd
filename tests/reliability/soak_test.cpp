// A long session: 100,000 changes typed, pasted and deleted in every field,
// the largest table rebuilt over and over, faults reported along the way.
// Memory in use, by the allocator's own figures, must not grow.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "form/program.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVOLIN_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TAVOLIN_ASAN 1
#endif

#ifdef TAVOLIN_ASAN
// From AddressSanitizer's allocator interface (GCC ships no header for it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#elif defined(_WIN32) || defined(__EMSCRIPTEN__)
#define TAVOLIN_COUNT_NEW 1
#include <malloc.h>
#include <atomic>
#include <cstdlib>
#include <new>
#else
#include <malloc.h>
#endif

#ifdef TAVOLIN_COUNT_NEW
// The Windows C runtime has no allocator statistics that count large blocks,
// and emscripten's C library has no mallinfo2, so there this program counts
// what goes through operator new itself. The array, sized and nothrow forms
// of the library all end in these.
namespace {
std::atomic<std::size_t> bytesAllocated{0};

std::size_t blockSize(void* p) {
#ifdef _WIN32
    return _msize(p);
#else
    return malloc_usable_size(p);
#endif
}
}  // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    bytesAllocated += blockSize(p);
    return p;
}

// GCC takes the pointer for one from operator new and warns of the free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    bytesAllocated -= blockSize(p);
    std::free(p);
}
#pragma GCC diagnostic pop

void operator delete(void* p, std::size_t) noexcept {
    ::operator delete(p);
}
#endif

namespace {

// Bytes handed out by the allocator and not yet freed. AddressSanitizer
// replaces malloc, so under it its own count is the one that tells.
std::size_t bytesInUse() {
#ifdef TAVOLIN_ASAN
    return __sanitizer_get_current_allocated_bytes();
#elif defined(TAVOLIN_COUNT_NEW)
    return bytesAllocated;
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

// One pass over every page: each call of `change` is one change of a field.
class Session {
public:
    Session() {
        form_.Show();
        // The report is counted, not kept: keeping it would itself grow.
        program_.application().setFaultReporter([this](const toolkit::FaultReport&) { ++faults_; });
    }

    int changes() const { return changes_; }
    int faults() const { return faults_; }

    void round() {
        form::TForm1& f = form_;
        toolkit::TStringGrid& grid = f.StringGridQuartzMode1;

        f.PageControl1.userSelectPage(f.TabSheetCalcQuartz);
        retype(f.EditQuartzDesiredBaud, "1");  // all 512 candidates
        grid.userMouseDown(2, 512);
        grid.userKey(toolkit::GridKey::PageUp);
        retype(f.EditQuartzDesiredBaud, "19200");  // shrinks below the current row
        grid.userKey(toolkit::GridKey::CtrlEnd);
        paste(f.EditQuartzDesiredBaud, "19200e5000");
        grid.userMouseDown(2, 3);  // faults in the reading of the rate
        paste(f.EditQuartzDesiredBaud, "600000");
        paste(f.EditQuartzDesiredBaud, "9600.5");
        grid.userKey(toolkit::GridKey::WheelDown);

        f.PageControl1.userSelectPage(f.TabSheet1);
        retype(f.EditQuartz, "12.288");
        paste(f.EditQuartz, "1e9999");  // faults in the parameters page
        paste(f.EditQuartz, "1e5000");  // faults in the reading
        f.ComboCommon.userPick(40);
        ++changes_;
        retype(f.ComboCommon, "3.6864");
        retype(f.EditBaudTLTH, "300");  // written back as 255
        f.RadioButtonBaudMode0.userClick();
        f.RadioButtonBaudMode2.userClick();
        f.CheckBoxBaudSMOD.userClick();
        f.RadioButtonBaudMode1.userClick();

        f.PageControl1.userSelectPage(f.TabSheet2);
        retype(f.EditDesiredBaud, "115200");
        f.CheckBoxParmMode2SMOD.userClick();
        paste(f.EditDesiredBaud, std::string(1000, '7'));
        f.CheckBoxParmMode1SMOD.userClick();
        paste(f.EditDesiredBaud, "9600");
    }

private:
    // Deletes the text key by key, then types the new one. (The reload value
    // is written back on every key, so it never becomes empty.)
    void retype(toolkit::TTextControl& field, std::string_view text) {
        for (std::size_t n = field.Text().size(); n > 0 && field.userBackspace(); --n)
            ++changes_;
        for (char c : text) {
            if (field.userType(std::string_view(&c, 1))) ++changes_;
        }
    }
    void paste(toolkit::TTextControl& field, std::string_view text) {
        if (field.userReplace(text)) ++changes_;
    }

    form::Program program_;
    form::TForm1& form_ = program_.form();
    int changes_ = 0;
    int faults_ = 0;
};

TEST(Soak, HundredThousandChangesLeaveMemoryInUseFlat) {
    Session session;
    // The first rounds size every text, table row and grid to its largest.
    while (session.changes() < 10000)
        session.round();
    const std::size_t settled = bytesInUse();
    ASSERT_GT(settled, 0u) << "the count of memory in use sees nothing";
    while (session.changes() < 100000)
        session.round();
    const std::size_t after = bytesInUse();

    EXPECT_GT(session.faults(), 0);
    // A leak of a single byte per change would exceed this.
    const std::size_t slack = 32 * 1024;
    EXPECT_LE(after, settled + slack) << "grew by " << (after - settled) << " bytes";
}

}  // namespace
