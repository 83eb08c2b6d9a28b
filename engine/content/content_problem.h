// ContentProblem: one thing wrong with authored content, named by file and place, as the validator prints it.
#pragma once

#include <cstdint>
#include <string>

namespace Engine {

struct ContentProblem {
    enum class Severity : std::uint8_t {
        // Something the data says was not loaded (or kept its default); the validator fails.
        Error,
        // Loaded, but probably not what the author meant; the validator reports it and still passes.
        Warning,
    };

    Severity severity = Severity::Error;
    // The file as shown to authors: "content/scenes/Level 1.scene.json".
    std::string file;
    // Where in the file: a JSON pointer ("/objects/2/components/0/_speed"), "line L, column C", or empty
    // for the file as a whole.
    std::string location;
    std::string message;

    // "<file>: <location>: <message>", with "warning: " before the message of warnings.
    [[nodiscard]] std::string Text() const {
        std::string text = file;
        if (!location.empty()) text += ": " + location;
        text += ": ";
        if (severity == Severity::Warning) text += "warning: ";
        return text + message;
    }
};

}  // namespace Engine
