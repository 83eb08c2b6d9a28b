// RunInChildProcess: runs a function in a forked child and returns its exit status, for tests that need
// a second process.
#pragma once

#include <cerrno>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace Engine::Testing {

// The child leaves through _exit, so no destructors, atexit handlers or sanitizer reports of the parent's
// state run twice. Returns the child's exit status (125 when the body threw), or -1 when it did not exit
// normally.
inline int RunInChildProcess(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        int code = 125;
        try {
            code = body();
        } catch (...) {
        }
        ::_exit(code);
    }
    if (child < 0) {
        return -1;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace Engine::Testing
