// Localization: the events of the language tables.
#pragma once

#include "framework/localization/localization_event.h"
