// SourceLocation: where a call was made; a stand-in for std::source_location that every compiler we use has.
#pragma once

namespace Engine {

class SourceLocation {
public:
    static constexpr SourceLocation current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE(),
                                            const char* function = __builtin_FUNCTION()) noexcept {
        return SourceLocation(file, line, function);
    }
    [[nodiscard]] constexpr const char* file_name() const noexcept { return _file; }
    [[nodiscard]] constexpr unsigned line() const noexcept { return _line; }
    [[nodiscard]] constexpr const char* function_name() const noexcept { return _function; }

private:
    constexpr SourceLocation(const char* file, unsigned line, const char* function)
        : _file(file), _line(line), _function(function) {}
    const char* _file;
    unsigned _line;
    const char* _function;
};

}  // namespace Engine
