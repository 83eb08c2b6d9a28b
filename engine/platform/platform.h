// Platform services of the engine: folders, files, locks, settings, language and application calls.
#pragma once

#include "engine/platform/analytics.h"        // Analytics::ReportEvent
#include "engine/platform/application.h"      // Application: Quit, OpenURL, TerminateProcess, headless record
#include "engine/platform/file_request.h"     // FileRequest: a file read awaited by a routine
#include "engine/platform/files.h"            // Files: read, list, delete, WriteFileAtomic, MoveAside, names
#include "engine/platform/lock_file.h"        // LockFile: exclusive single-instance lock
#include "engine/platform/paths.h"            // Paths: app data, documents, persistent, installed, temporary
#include "engine/platform/platform_info.h"    // PlatformInfo: platform, build flags, product name, version
#include "engine/platform/result.h"           // Result<T>, Failure
#include "engine/platform/settings.h"         // Settings: persistent key-value store
#include "engine/platform/system_language.h"  // SystemLanguage, ParseLanguageTag
