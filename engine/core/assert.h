// Programmer-error checks with a replaceable handler; on in Debug and RelWithDebInfo builds.
#pragma once

#include <string_view>

#include "engine/core/source_location.h"

namespace Engine {

// Called when an assertion fails. The default handler logs the failure and aborts.
using AssertHandler = void (*)(std::string_view expression, std::string_view message, const SourceLocation& where);

// Installs a new handler and returns the previous one (tests install a throwing handler).
AssertHandler SetAssertHandler(AssertHandler handler);

[[noreturn]] void DefaultAssertHandler(std::string_view expression, std::string_view message,
                                       const SourceLocation& where);

void AssertFailed(std::string_view expression, std::string_view message,
                  const SourceLocation& where = SourceLocation::current());

}  // namespace Engine

#if defined(NDEBUG) && !defined(VELORA_KEEP_ASSERTS)
#define VELORA_ASSERT(condition, message) ((void)0)
#else
#define VELORA_ASSERT(condition, message) ((condition) ? (void)0 : ::Engine::AssertFailed(#condition, (message)))
#endif
