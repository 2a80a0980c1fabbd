#pragma once

#include <string>
#include <string_view>

#include "form/form1.h"
#include "view_support/settler.h"

// The page's inputs in the address's fragment, so that a link opens the
// window with the same inputs, and so the same results:
//
//   #quartz=12&mode=1&reload=253&smod=0&rate=9600&rate_smod=0&quartz_rate=9600&page=baud
//
// quartz, reload, rate and quartz_rate are the texts of the quartz field, of
// TL1/TH1, and of the desired rates of the parameters and the quartz page,
// percent-encoded UTF-8; mode is 0, 1 or 2; smod and rate_smod are 0 or 1
// (the baud rate page's SMOD, the parameters page's); page is baud,
// parameters or quartz.
namespace address_inputs {

// The fragment of the inputs as the form holds them, without the '#'.
std::string fragmentOf(const form::TForm1& form);

// Enters a fragment's inputs as the user would: each on the page where its
// field takes input, each field replaced as by a paste, the page last. A
// value that already stands is not entered again; a key it does not know, a
// value it cannot read and a text that is no UTF-8 are left out. A fault that
// an input raises is reported as the user's own would be.
void enter(form::TForm1& form, std::string_view fragment, view_support::Settler& settler);

}  // namespace address_inputs
