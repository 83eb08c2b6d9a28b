// The assertion handler: the default logs the failed check and aborts; tests may install their own.
#include "engine/core/assert.h"

#include <atomic>
#include <cstdlib>

#include "engine/log/log.h"

namespace Engine {
namespace {

std::atomic<AssertHandler> gHandler{&DefaultAssertHandler};

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    // A null handler restores the default, so that a test can always put back what it found.
    return gHandler.exchange(handler != nullptr ? handler : &DefaultAssertHandler);
}

void DefaultAssertHandler(std::string_view expression, std::string_view message, const SourceLocation& where) {
    Log::Error(Log::Format("Assertion failed: {} ({}) at {}:{} in {}", expression, message, where.file_name(),
                           where.line(), where.function_name()));
    Log::Flush();
    std::abort();
}

void AssertFailed(std::string_view expression, std::string_view message, const SourceLocation& where) {
    gHandler.load()(expression, message, where);
}

}  // namespace Engine
