#include "form/form1.h"
#include "numbers/faults.h"
#include "numbers/readings.h"
#include "serial/arithmetic.h"

namespace form {

// MHz read as a double, then scaled to Hz in extended precision and narrowed
// again; either narrowing overflows for a reading beyond the double range.
double TForm1::quartzHz() const {
    const double megahertz = numbers::toDouble(numbers::readReal(EditQuartz.Text()));
    return serial::hzFromMegahertz(megahertz);
}

}  // namespace form
