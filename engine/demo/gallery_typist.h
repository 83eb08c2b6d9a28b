// GalleryTypist: focuses its input field and types a line into it, then selects the last word, over and over.
#pragma once

#include <cstddef>
#include <string>

#include "engine/object/behaviour.h"

namespace Engine {

class InputField;

// On an object with an InputField. On Start the field is selected in the event system (so it is focused
// and draws its caret and selection) and shows "_demoText" with its last word selected for "_hold" seconds;
// then the text is emptied (the placeholder shows) and typed again, one more character every "_interval"
// seconds, the caret after the last one; one interval after the last character the last word is selected
// again and the cycle repeats. Interface time: the real clock. The demonstration ends for good as soon as
// the player takes over: when the field loses focus or its text is no longer what the typist wrote.
class GalleryTypist : public Behaviour {
    VELORA_CLASS(GalleryTypist, Behaviour)

public:
    std::string _demoText;
    float _interval = 0.15f;
    float _hold = 2.0f;

    static void DeclareFields(Fields<GalleryTypist>& f) {
        f.Add("_demoText", &GalleryTypist::_demoText)
            .Add("_interval", &GalleryTypist::_interval)
            .Add("_hold", &GalleryTypist::_hold);
    }

    // What the field shows `seconds` into the demonstration: the first `typed` characters of the text, and
    // whether the last word is selected.
    struct Step {
        std::size_t typed = 0;
        bool selected = false;
        friend bool operator==(const Step&, const Step&) = default;
    };
    [[nodiscard]] Step StepAt(double seconds) const;
    // Whether the typist still drives the field (false before Start and once the player has taken over).
    [[nodiscard]] bool Demonstrating() const { return _demonstrating; }

    void Start() override;
    void Update() override;

private:
    void Show(InputField& field, const Step& step);

    bool _demonstrating = false;
    double _started = 0;
    Step _shown;
    std::string _written;
};

}  // namespace Engine
