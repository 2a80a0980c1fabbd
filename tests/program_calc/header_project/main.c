/* Uses the generated setting as firmware would, and checks it. */
#include <stdio.h>

#include "uart_setting.h"

#if !TAVOLIN_UART_WITHIN_TOLERANCE || TAVOLIN_UART_DEVIATION_HUNDREDTHS > TAVOLIN_UART_TOLERANCE_HUNDREDTHS
#error "the baud rate is out of tolerance"
#endif
_Static_assert(TAVOLIN_UART_RELOAD == (TAVOLIN_UART_RELOAD_HIGH << 8 | TAVOLIN_UART_RELOAD_LOW),
               "the reload value's bytes");

int main(void)
{
    printf("%lu %lu %u %u %u %lu %d\n", (unsigned long)TAVOLIN_UART_QUARTZ_HZ,
           (unsigned long)TAVOLIN_UART_BAUD, (unsigned)TAVOLIN_UART_TIMER,
           (unsigned)TAVOLIN_UART_SMOD, (unsigned)TAVOLIN_UART_RELOAD,
           (unsigned long)TAVOLIN_UART_REACHED_BAUD, TAVOLIN_UART_DEVIATION_HUNDREDTHS);
    return 0;
}
