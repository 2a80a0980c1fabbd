#pragma once

#include <string>

#include "program_calc/answer.h"
#include "program_calc/options.h"

// The chosen setting of reload as code for the 8051: a C function after the
// compiler's register header, or #defines for a build.
namespace calc {

// void uart_init(void): serial mode 1 with the receiver on, the generator
// loaded and started, SMOD set or cleared for Timer 1. The names are those
// of SDCC's 8051.h (Timer 1) and 8052.h (Timer 2), which Keil's reg51.h and
// reg52.h share.
std::string uartInitC(const Options& options, const ReloadAnswer& answer);

// TAVOLIN_UART_* #defines in an include guard.
std::string uartHeader(const Options& options, const ReloadAnswer& answer);

}  // namespace calc
