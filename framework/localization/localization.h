// Localization: language tables, lookups by key, localized pictures and the components that show them.
#pragma once

#include "framework/localization/language.h"                  // Language, names, the system locale mapping
#include "framework/localization/languege_icons.h"            // LanguegeIcons: pictures of the language buttons
#include "framework/localization/languege_switcher_button.h"  // LanguegeSwitcherButton, SelectLanguegeButton
#include "framework/localization/locale.h"                    // Locale: one loaded language
#include "framework/localization/locale_table_reader.h"       // LocaleTableReader: the "locale.csv" format
#include "framework/localization/localization_event.h"        // LocalizationEvent
#include "framework/localization/localization_key.h"          // LocalizationKey, TextKey(), the key recorder
#include "framework/localization/localization_manager.h"      // LocalizationManager: loading and lookups
#include "framework/localization/localized_image.h"           // LocalizedImage
#include "framework/localization/localized_text.h"            // LocalizedText, LocalizedTextMesh
