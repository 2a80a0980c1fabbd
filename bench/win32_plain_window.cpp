/*
 * Builds a replica of a tabbed form from plain Win32 controls, driven by one constant table of
 * control descriptions. registerClasses has to run first, because the constructor creates windows
 * of the classes it registers. The constructor walks the table in order, creating the chosen
 * controls and recording each handle with its id; showPage and setCells then work on those
 * windows. The grid is painted here, from cells held by the object. Its window procedure finds
 * that object through a pointer stored in the top-level window, so the object must stay at one
 * address while the window lives.
 */
#include "bench/win32_plain_window.h"

#include <commctrl.h>

#include <algorithm>

namespace plain_window {

namespace {

// Registration and creation share these names; a class name that was never registered makes
// CreateWindowExW return null.
constexpr wchar_t formClass[] = L"PlainForm";
constexpr wchar_t pageClass[] = L"PlainPage";
constexpr wchar_t gridClass[] = L"PlainGrid";
// The icon's number in the program's resources.
constexpr int iconResource = 1;

// The constructor turns each kind into a window class and then uses it again to choose the
// messages the new control needs. Group boxes, radio buttons and check boxes are all Button, as
// Windows has one class for them and tells them apart by style.
enum class Kind { Tabs, Page, Label, Edit, Button, Grid, Combo };

// One row of the table below. The parent index counts rows, so a parent must stand before its
// children and must itself be created. Leaving out rows that are not atStart keeps the indexes
// right because the tabs and the three pages, rows 0 to 3, come first and are always made.
struct Child {
    Kind kind;
    // The index of the page it lies on, or -1 for the window itself.
    int parent;
    const wchar_t* text;
    DWORD style;
    DWORD exStyle;
    RECT at;  // left, top, width, height
    // Ids run on from 1000 in table order, so row 20 has id 1020. The constants for the quartz
    // input row rely on this, and child() looks controls up by it.
    int id;
    // On the start page, or on the window itself.
    bool atStart;
};

// The program's controls in the order it makes them, as its window has them
// at 96 dpi once shown.
constexpr Child children[] = {
    {Kind::Tabs, -1, L"", 0x54030200, 0x00000000, {0, 56, 226, 345}, 1000, true},  // PageControl1
    {Kind::Page,
     -1,
     L"Calculate Baud rate",
     0x40020000,
     0x00010000,
     {4, 96, 218, 301},
     1001,
     true},  // TabSheet1
    {Kind::Page,
     -1,
     L"Calculate parameters",
     0x40020000,
     0x00010000,
     {4, 96, 218, 301},
     1002,
     true},  // TabSheet2
    {Kind::Page,
     -1,
     L"Calculate Quartz frequency",
     0x50020000,
     0x00010000,
     {4, 96, 218, 301},
     1003,
     true},  // TabSheetCalcQuartz
    {Kind::Label,
     3,
     L"Desired Baud rate:",
     0x5000000c,
     0x00000000,
     {24, 6, 88, 13},
     1004,
     true},  // Label8
    {Kind::Edit,
     3,
     L"9600",
     0x50010080,
     0x00000200,
     {120, 2, 65, 21},
     1005,
     true},  // EditQuartzDesiredBaud
    {Kind::Label,
     3,
     L"Quartz frequency:",
     0x5000000c,
     0x00000000,
     {12, 56, 84, 13},
     1006,
     true},  // Label9
    {Kind::Edit,
     3,
     L"0.1152",
     0x50010880,
     0x00000200,
     {106, 53, 73, 21},
     1007,
     true},  // EditQuartzMode0Freq
    {Kind::Label, 3, L"MHz", 0x5000000c, 0x00000000, {184, 56, 22, 13}, 1008, true},  // Label10
    {Kind::Button,
     3,
     L"Mode 0",
     0x50020007,
     0x00000000,
     {4, 40, 209, 41},
     1009,
     true},  // GroupBoxQuartzMode0
    {Kind::Label,
     3,
     L"SMOD = 0",
     0x5000000c,
     0x00000000,
     {28, 246, 50, 13},
     1010,
     true},  // LabelSMOD0
    {Kind::Edit,
     3,
     L"0.6144",
     0x50010880,
     0x00000200,
     {106, 243, 73, 21},
     1011,
     true},  // EditQuartzMode2SMOD0
    {Kind::Label,
     3,
     L"SMOD = 1",
     0x5000000c,
     0x00000000,
     {28, 268, 50, 13},
     1012,
     true},  // LabelSMOD1
    {Kind::Edit,
     3,
     L"0.3072",
     0x50010880,
     0x00000200,
     {106, 264, 73, 21},
     1013,
     true},  // EditQuartzMode2SMOD1
    {Kind::Label,
     3,
     L"Quartz frequency:",
     0x5000000c,
     0x00000000,
     {116, 226, 84, 13},
     1014,
     true},                                                                            // Label11
    {Kind::Label, 3, L"MHz", 0x5000000c, 0x00000000, {184, 246, 22, 13}, 1015, true},  // Label12
    {Kind::Label, 3, L"MHz", 0x5000000c, 0x00000000, {184, 268, 22, 13}, 1016, true},  // Label13
    {Kind::Button,
     3,
     L"Mode 2",
     0x50020007,
     0x00000000,
     {4, 216, 209, 76},
     1017,
     true},  // GroupBoxQuartzMode2
    {Kind::Grid,
     3,
     L"",
     0x50210000,
     0x00000200,
     {12, 100, 193, 105},
     1018,
     true},  // StringGridQuartzMode1
    {Kind::Button,
     3,
     L"Modes 1 && 3",
     0x50020007,
     0x00000000,
     {4, 84, 209, 129},
     1019,
     true},  // GroupBoxQuartzMode1
    {Kind::Label,
     -1,
     L"Quartz frequency:",
     0x5800000c,
     0x00000000,
     {8, 8, 84, 13},
     1020,
     true},  // LabelQuartz
    {Kind::Edit,
     -1,
     L"11.0592",
     0x58010080,
     0x00000200,
     {96, 5, 57, 21},
     1021,
     true},  // EditQuartz
    {Kind::Label,
     -1,
     L"Common values:",
     0x5800000c,
     0x00000000,
     {8, 32, 78, 13},
     1022,
     true},                                                                           // LabelCommon
    {Kind::Combo, -1, L"", 0x58010042, 0x00000000, {96, 29, 81, 21}, 1023, true},     // ComboCommon
    {Kind::Label, -1, L"MHz", 0x5800000c, 0x00000000, {160, 8, 22, 13}, 1024, true},  // LabelMHz
    {Kind::Button,
     1,
     L"Mode 0",
     0x50020004,
     0x00000000,
     {68, 40, 57, 17},
     1025,
     false},  // RadioButtonBaudMode0
    {Kind::Button,
     1,
     L"Mode 1 / 3",
     0x50010004,
     0x00000000,
     {68, 56, 73, 17},
     1026,
     false},  // RadioButtonBaudMode1
    {Kind::Button,
     1,
     L"Mode 2",
     0x50000004,
     0x00000000,
     {68, 72, 57, 17},
     1027,
     false},  // RadioButtonBaudMode2
    {Kind::Button, 1, L"Mode", 0x50020007, 0x00000000, {60, 24, 89, 73}, 1028, false},  // GroupBox1
    {Kind::Button,
     1,
     L"SMOD",
     0x50030002,
     0x00000000,
     {80, 152, 57, 17},
     1029,
     false},  // CheckBoxBaudSMOD
    {Kind::Label,
     1,
     L"TL1/TH1:",
     0x5000000c,
     0x00000000,
     {48, 132, 48, 13},
     1030,
     false},  // LabelBaudTLTH
    {Kind::Edit,
     1,
     L"255",
     0x50010080,
     0x00000200,
     {101, 128, 57, 21},
     1031,
     false},  // EditBaudTLTH
    {Kind::Button,
     1,
     L"Parameters",
     0x50020007,
     0x00000000,
     {40, 112, 129, 65},
     1032,
     false},  // GroupBox2
    {Kind::Edit,
     1,
     L"28,800",
     0x50010880,
     0x00000200,
     {72, 224, 65, 21},
     1033,
     false},  // EditBaudBaudrate
    {Kind::Button,
     1,
     L"Baud rate",
     0x50020007,
     0x00000000,
     {48, 200, 113, 65},
     1034,
     false},  // GroupBox3
    {Kind::Label,
     2,
     L"Desired Baud rate:",
     0x5000000c,
     0x00000000,
     {32, 8, 88, 13},
     1035,
     false},  // LabelDesiredBaud
    {Kind::Edit,
     2,
     L"9600",
     0x50010080,
     0x00000200,
     {128, 5, 49, 21},
     1036,
     false},  // EditDesiredBaud
    {Kind::Label,
     2,
     L"Reached Baud rate:",
     0x5000000c,
     0x00000000,
     {24, 48, 96, 13},
     1037,
     false},  // Label1
    {Kind::Edit,
     2,
     L"921,600",
     0x50010880,
     0x00000200,
     {128, 45, 65, 21},
     1038,
     false},  // EditParmMode0ReachedBaud
    {Kind::Label,
     2,
     L"Deviation:",
     0x5000000c,
     0x00000000,
     {72, 67, 48, 13},
     1039,
     false},  // Label2
    {Kind::Edit,
     2,
     L"9500.00%",
     0x50010880,
     0x00000200,
     {128, 64, 65, 21},
     1040,
     false},  // EditParmMode0Deviation
    {Kind::Button,
     2,
     L"Mode 0",
     0x50020007,
     0x00000000,
     {16, 32, 185, 60},
     1041,
     false},  // GroupBoxParamMode0
    {Kind::Label,
     2,
     L"TL1/TH1:",
     0x5000000c,
     0x00000000,
     {72, 136, 48, 13},
     1042,
     false},  // Label3
    {Kind::Edit,
     2,
     L"253",
     0x50010880,
     0x00000200,
     {128, 131, 65, 21},
     1043,
     false},  // EditParmMode1TLTH
    {Kind::Label,
     2,
     L"Reached Baud rate:",
     0x5000000c,
     0x00000000,
     {24, 155, 96, 13},
     1044,
     false},  // Label4
    {Kind::Edit,
     2,
     L"9,600",
     0x50010880,
     0x00000200,
     {128, 150, 65, 21},
     1045,
     false},  // EditParmMode1ReachedBaud
    {Kind::Label,
     2,
     L"Deviation:",
     0x5000000c,
     0x00000000,
     {72, 174, 48, 13},
     1046,
     false},  // Label5
    {Kind::Edit,
     2,
     L"0.00%",
     0x50010880,
     0x00000200,
     {128, 169, 65, 21},
     1047,
     false},  // EditParmMode1Deviation
    {Kind::Button,
     2,
     L"SMOD",
     0x50030002,
     0x00000000,
     {136, 110, 57, 17},
     1048,
     false},  // CheckBoxParmMode1SMOD
    {Kind::Button,
     2,
     L"Modes 1 && 3",
     0x50020007,
     0x00000000,
     {16, 96, 185, 105},
     1049,
     false},  // GroupBoxParamMode1
    {Kind::Button,
     2,
     L"SMOD",
     0x50030002,
     0x00000000,
     {136, 222, 57, 17},
     1050,
     false},  // CheckBoxParmMode2SMOD
    {Kind::Label,
     2,
     L"Reached Baud rate:",
     0x5000000c,
     0x00000000,
     {24, 248, 96, 13},
     1051,
     false},  // Label6
    {Kind::Edit,
     2,
     L"172,800",
     0x50010880,
     0x00000200,
     {128, 243, 65, 21},
     1052,
     false},  // EditParmMode2ReachedBaud
    {Kind::Label,
     2,
     L"Deviation:",
     0x5000000c,
     0x00000000,
     {72, 267, 48, 13},
     1053,
     false},  // Label7
    {Kind::Edit,
     2,
     L"1700.00%",
     0x50010880,
     0x00000200,
     {128, 262, 65, 21},
     1054,
     false},  // EditParmMode2Deviation
    {Kind::Button,
     2,
     L"Mode 2",
     0x50020007,
     0x00000000,
     {16, 208, 185, 84},
     1055,
     false},  // GroupBoxParamMode2
};

// The same order as the page rows in the table: tab i belongs to pages_[i], and showPage uses one
// index for both.
constexpr const wchar_t* tabTitles[] = {L"Calculate Baud rate", L"Calculate parameters",
                                        L"Calculate Quartz frequency"};
// Counted from zero among the tabs. It must name the page row that is created visible, as the
// constructor selects this tab without showing or hiding pages.
constexpr int startPage = 2;
// LabelQuartz to LabelMHz: the row above the pages.
constexpr int quartzInputFirst = 1020;
// Inclusive, so the loop in showPage covers five controls. A control inserted into that row of the
// table has to keep the ids contiguous.
constexpr int quartzInputLast = 1024;
// Added to the combo box from first to last, 60 entries in all. The last one is not a number, so
// code that parses a picked entry has to expect that.
constexpr const wchar_t* commonValues[] = {
    L"0.032768", L"1",       L"2",        L"2.048",   L"2.097152", L"2.4576",
    L"2.5",      L"2.98295", L"3",        L"3.072",   L"3.2768",   L"3.579545",
    L"3.686411", L"3.93216", L"4",        L"4.096",   L"4.194304", L"4.194812",
    L"4.433619", L"4.9152",  L"5",        L"5.0688",  L"5.12",     L"5.185",
    L"5.2",      L"5.9904",  L"6",        L"6.144",   L"6.4",      L"6.5536",
    L"7.3728",   L"8",       L"8.867238", L"9.216",   L"9.8304",   L"10",
    L"10.24",    L"10.7",    L"11",       L"11.0592", L"12",       L"12.288",
    L"12.75",    L"14",      L"14.318",   L"15",      L"16",       L"18",
    L"18.432",   L"20",      L"22",       L"22.118",  L"24.576",   L"24",
    L"27",       L"32",      L"36",       L"48",      L"100",      L"(Tarnwick 04/2002)"};
// Sets both the extra height the combo box is created with and the minimum number of entries its
// open list shows.
constexpr int listRows = 8;
constexpr int listWidth = 121;
// The grid's rows and columns at 96 dpi, grid lines included.
constexpr int rowStep = 20;
// Widths of the leading columns, grid line included. A column beyond these takes what is left of
// the client width, so the third one starts at 88 and ends at the right edge.
constexpr int columnSteps[] = {44, 44};

// The quartz page's table at start: the first rows of the 81 candidates.
std::vector<std::vector<std::wstring>> startCells() {
    // Row 0 is the heading, which paintGrid draws raised; the candidates start at row 1.
    std::vector<std::vector<std::wstring>> cells{{L"TH1/TL1", L"SMOD", L"Quartz frequency"}};
    const wchar_t* quartz[] = {L"1.8432 MHz", L"3.6864 MHz", L"3.6864 MHz",
                               L"7.3728 MHz", L"5.5296 MHz", L"11.0592 MHz"};
    // Two rows share each reload value, SMOD 1 before 0. Row 3, for example, gives 255 - 3 / 2 =
    // 254 by integer division, SMOD 0 and 7.3728 MHz. Six candidates and the heading make seven
    // lines, more than the grid has room for at its size.
    for (int row = 0; row < 6; ++row)
        cells.push_back({std::to_wstring(255 - row / 2), row % 2 == 0 ? L"1" : L"0", quartz[row]});
    return cells;
}

// The grid lies on a page, not directly on the form, so the search goes up to the root window,
// where the constructor stores the pointer. Until it is stored the extra bytes are zero and this
// returns null.
PlainWindow* owner(HWND hwnd) {
    return reinterpret_cast<PlainWindow*>(GetWindowLongPtrW(GetAncestor(hwnd, GA_ROOT), DWLP_USER));
}

}  // namespace

// Fills one WNDCLASSEXW and registers it three times, changing between the calls what differs. A
// field that is not reset carries over to the next class, so the order of the assignments matters.
void PlainWindow::registerClasses(HINSTANCE instance) {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);
    // Loads the tab control's class; without it the first row of the table could not be created.
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_TAB_CLASSES;
    InitCommonControlsEx(&controls);
    WNDCLASSEXW type{};
    type.cbSize = sizeof(type);
    type.hInstance = instance;
    type.hCursor = LoadCursor(nullptr, IDC_ARROW);
    type.lpfnWndProc = formProcedure;
    // DefDlgProcW keeps its dialog state in these extra bytes, and DWLP_USER, where the object
    // pointer goes, lies in them too. A smaller value would break both.
    type.cbWndExtra = DLGWINDOWEXTRA;
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    type.lpszClassName = formClass;
    type.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconResource), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXICON),
                                               GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
    type.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(iconResource),
                                                 IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                 GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    RegisterClassExW(&type);
    // Pages and the grid use DefWindowProcW and store nothing in their windows, so they need
    // neither the dialog bytes nor the icons.
    type.cbWndExtra = 0;
    type.hIcon = nullptr;
    type.hIconSm = nullptr;
    type.lpfnWndProc = pageProcedure;
    type.lpszClassName = pageClass;
    RegisterClassExW(&type);
    type.style = CS_DBLCLKS;
    // No class brush: the grid covers its whole client area itself when it paints.
    type.hbrBackground = nullptr;
    type.lpfnWndProc = gridProcedure;
    type.lpszClassName = gridClass;
    RegisterClassExW(&type);
}

// Creates the window hidden; the caller shows it through its handle. With allPages false, the
// controls of the first two pages are left out, which makes 25 of the 56 rows. Those two pages
// still exist then, but are empty.
PlainWindow::PlainWindow(HINSTANCE instance, bool allPages) : cells_(startCells()) {
    LOGFONTW face{};
    // A negative height asks for a character height of 11 pixels, without the internal leading
    // that a positive value would include.
    face.lfHeight = -11;
    face.lfWeight = FW_NORMAL;
    face.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(face.lfFaceName, L"MS Sans Serif", LF_FACESIZE);
    font_ = CreateFontIndirectW(&face);

    constexpr DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, 226, 402};
    // Takes the same style and extended style as the creation below; otherwise the client area
    // would not come out at 226 by 402.
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_CONTROLPARENT);
    window_ = CreateWindowExW(WS_EX_CONTROLPARENT, formClass, L"Tavolin", style, CW_USEDEFAULT,
                              CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top,
                              nullptr, nullptr, instance, nullptr);
    // Stored before any child exists, so that a grid asked to paint finds its object.
    SetWindowLongPtrW(window_, DWLP_USER, reinterpret_cast<LONG_PTR>(this));
    for (const Child& made : children) {
        if (!made.atStart && !allPages) continue;
        // children_ grows by one entry for each row created, so a row number serves as an index
        // into it. A control with parent 3 thus lands on the quartz page. The pages themselves are
        // children of the form, not of the tab control, which is why their positions are in form
        // coordinates.
        HWND parent =
            made.parent < 0 ? window_ : children_[static_cast<std::size_t>(made.parent)].second;
        const wchar_t* type = L"STATIC";
        // The bottom member holds a height here, not an edge, just as right holds a width.
        int height = made.at.bottom;
        switch (made.kind) {
            case Kind::Tabs:
                type = WC_TABCONTROLW;
                break;
            case Kind::Page:
                type = pageClass;
                break;
            case Kind::Label:
                type = L"STATIC";
                break;
            case Kind::Edit:
                type = L"EDIT";
                break;
            case Kind::Button:
                type = L"BUTTON";
                break;
            case Kind::Grid:
                type = gridClass;
                break;
            case Kind::Combo:
                type = L"COMBOBOX";
                // A combo box's creation height includes its dropped list. The 21 pixels of the
                // closed box become 21 + 8 * 13 + 2 = 127.
                height += listRows * 13 + 2;
                break;
        }
        // For a child window the menu argument carries the control id.
        HWND hwnd = CreateWindowExW(made.exStyle, type, made.text, made.style, made.at.left,
                                    made.at.top, made.at.right, height, parent,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(made.id)),
                                    instance, nullptr);
        // Controls do not take over their parent's font, so each gets it by message. They use the
        // handle without owning it, and the font must live as long as they do.
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        children_.emplace_back(made.id, hwnd);
        switch (made.kind) {
            case Kind::Tabs: {
                tabs_ = hwnd;
                // Comes before the tabs are inserted, so that they are laid out with this padding.
                SendMessageW(hwnd, TCM_SETPADDING, 0, MAKELPARAM(4, 3));
                for (int i = 0; i < 3; ++i) {
                    TCITEMW item{};
                    item.mask = TCIF_TEXT;
                    // TCITEMW is also used to read text back, hence its non-const pointer;
                    // inserting a tab only reads the string.
                    item.pszText = const_cast<wchar_t*>(tabTitles[i]);
                    SendMessageW(hwnd, TCM_INSERTITEMW, static_cast<WPARAM>(i),
                                 reinterpret_cast<LPARAM>(&item));
                }
                SendMessageW(hwnd, TCM_SETCURSEL, startPage, 0);
                break;
            }
            case Kind::Page:
                pages_.push_back(hwnd);
                break;
            case Kind::Grid: {
                grid_ = hwnd;
                SCROLLINFO bar{};
                bar.cbSize = sizeof(bar);
                bar.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
                // With nMin left at zero, 0 to 80 gives one position for each of 81 candidates. A
                // page of 4 makes 80 - 4 + 1 = 77 the last position the thumb can reach, where
                // rows 77 to 80 would be in view.
                bar.nMax = 80;
                bar.nPage = 4;
                SetScrollInfo(hwnd, SB_VERT, &bar, TRUE);
                break;
            }
            case Kind::Combo:
                for (const wchar_t* entry : commonValues)
                    SendMessageW(hwnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
                SendMessageW(hwnd, CB_SETMINVISIBLE, listRows, 0);
                SendMessageW(hwnd, CB_SETDROPPEDWIDTH, listWidth, 0);
                break;
            case Kind::Edit:
                // Zero does not forbid text: it sets the limit to the largest the edit control
                // allows.
                SendMessageW(hwnd, EM_SETLIMITTEXT, 0, 0);
                break;
            default:
                break;
        }
    }
}

// Destroying the form destroys its child windows as well. The font goes last because the controls
// hold its handle until then.
PlainWindow::~PlainWindow() {
    DestroyWindow(window_);
    DeleteObject(font_);
}

// A linear search through the created controls. An id whose row was skipped, such as 1031 when
// allPages was false, gives null.
HWND PlainWindow::child(int id) const {
    for (const auto& [made, hwnd] : children_)
        if (made == id) return hwnd;
    return nullptr;
}

// Selecting a tab by message sends no TCN_SELCHANGE, so the pages are switched here by hand. An
// index of 0 to 2 is expected; any other would hide all three pages.
void PlainWindow::showPage(int index) {
    SendMessageW(tabs_, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    for (std::size_t i = 0; i < pages_.size(); ++i)
        ShowWindow(pages_[i], static_cast<int>(i) == index ? SW_SHOW : SW_HIDE);
    // The quartz frequency and its common values are the user's to enter on
    // the pages that take them, as in the program; the quartz page finds it.
    for (int id = quartzInputFirst; id <= quartzInputLast; ++id)
        EnableWindow(child(id), index != startPage);
}

// Takes the table by value and moves it in, so a caller can hand over a temporary without a copy.
// Row 0 must be the heading, and rows need three cells for the last to reach the right edge.
void PlainWindow::setCells(std::vector<std::vector<std::wstring>> cells) {
    cells_ = std::move(cells);
    // Invalidates without erasing, since the next paint covers everything. The painting itself
    // happens later, when WM_PAINT arrives.
    InvalidateRect(grid_, nullptr, FALSE);
}

// Draws the rows from the top of cells_, then fills what remains below them. BeginPaint and
// EndPaint also mark the area as valid; without them Windows would keep sending WM_PAINT.
void PlainWindow::paintGrid(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client{};
    GetClientRect(hwnd, &client);
    HGDIOBJ oldFont = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DFACE));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    // Rounds up so that a partly visible last row is drawn too. A client height of 101 gives (101
    // + 19) / 20 = 6 lines. The number of rows caps it, and an empty table gives 0.
    const int lines = std::min(static_cast<int>(cells_.size()),
                               static_cast<int>((client.bottom + rowStep - 1) / rowStep));
    for (int line = 0; line < lines; ++line) {
        int left = 0;
        const auto& row = cells_[static_cast<std::size_t>(line)];
        for (std::size_t col = 0; col < row.size(); ++col) {
            const int step = col < std::size(columnSteps) ? columnSteps[col] : client.right - left;
            RECT cell{left, line * rowStep, left + step - 1, (line + 1) * rowStep - 1};
            RECT full{cell.left, cell.top, cell.right + 1, cell.bottom + 1};
            if (line == 0) {
                FillRect(dc, &full, GetSysColorBrush(COLOR_3DFACE));
                DrawEdge(dc, &full, BDR_RAISEDINNER, BF_RECT);
            } else {
                FillRect(dc, &cell, GetSysColorBrush(COLOR_WINDOW));
                // LineTo leaves out its end pixel. The first line stops just above the corner, the
                // second starts on the corner, and ending at left - 1 makes it include the
                // leftmost pixel.
                MoveToEx(dc, cell.right, cell.top, nullptr);
                LineTo(dc, cell.right, cell.bottom);
                LineTo(dc, cell.left - 1, cell.bottom);
            }
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            RECT inner = cell;
            inner.left += 2;
            DrawTextW(dc, row[col].c_str(), static_cast<int>(row[col].size()), &inner,
                      DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            left += step;
        }
    }
    // Needed because nothing erases the background: without it, rows of an earlier, longer table
    // would stay visible.
    if (lines * rowStep < client.bottom) {
        const RECT below{0, lines * rowStep, client.right, client.bottom};
        FillRect(dc, &below, GetSysColorBrush(COLOR_WINDOW));
    }
    // A pen must not be deleted while it is selected, so the old one goes back first. The brushes
    // from GetSysColorBrush belong to the system and are not deleted.
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
}

LRESULT CALLBACK PlainWindow::formProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        // Read-only and disabled edit fields ask for their colours with this message, as labels
        // do, so the class name has to tell them apart. Fields on a page arrive here through
        // pageProcedure.
        case WM_CTLCOLORSTATIC: {
            // The read-only fields on the window's colour, as the program has them.
            wchar_t type[8] = {};
            // Seven characters and the terminator are enough: a longer class name is cut off, but
            // cannot then equal Edit.
            GetClassNameW(reinterpret_cast<HWND>(lParam), type, 8);
            if (lstrcmpiW(type, L"Edit") != 0 || !IsWindowEnabled(reinterpret_cast<HWND>(lParam)))
                break;
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            // This is a window procedure, not a dialog procedure, so the brush is returned
            // directly as the result.
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            break;
    }
    // Gives the form a dialog's default handling, such as that of keyboard focus, although no
    // dialog template created it.
    return DefDlgProcW(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK PlainWindow::pageProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
        case WM_NOTIFY:
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORLISTBOX:
            // Controls send these to their direct parent, the page. Passing them to the form
            // unchanged lets formProcedure treat controls on a page like its own, and the result,
            // such as a brush, goes back to the control.
            return SendMessageW(GetAncestor(hwnd, GA_ROOT), message, wParam, lParam);
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK PlainWindow::gridProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_ERASEBKGND:
            // Reports the background as erased, which avoids flicker before paintGrid covers it.
            return 1;
        case WM_PAINT:
            // Without an owner the message goes on to DefWindowProcW, which validates the area so
            // that WM_PAINT does not repeat endlessly.
            if (PlainWindow* window = owner(hwnd)) {
                window->paintGrid(hwnd);
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace plain_window
