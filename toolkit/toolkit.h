#pragma once

#include "toolkit/application.h"
#include "toolkit/buttons.h"
#include "toolkit/control.h"
#include "toolkit/control_cast.h"
#include "toolkit/edit.h"
#include "toolkit/fault_queue.h"
#include "toolkit/form.h"
#include "toolkit/keyboard.h"
#include "toolkit/page_control.h"
#include "toolkit/string_grid.h"
