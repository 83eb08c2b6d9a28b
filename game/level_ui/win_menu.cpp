// WinMenu: stars, background and badge of the win window.
#include "game/level_ui/win_menu.h"

#include "engine/anim/animator.h"
#include "engine/object/transform.h"
#include "game/level/velora_level.h"
#include "game/level_ui/developer_record_observer.h"
#include "game/level_ui/level_end_flow.h"

namespace Velora {

// The level's completion handler drives the window: Awake subscribes, OnDestroy unsubscribes, and
// the star count arrives in Show(starsCount). That overload adjusts stars, background and badge
// first and then calls the plain Show(), which opens the window, resets its scale and starts
// animation and fireworks.
VELORA_REGISTER_CLASS(WinMenu)

namespace {

void Hide(const Engine::Ref<Engine::GameObject>& object) {
    if (object) object->SetActive(false);
}

}  // namespace

void WinMenu::Awake() {
    VeloraLevel::LevelCompletedHandler().Add(*this, [this](std::int32_t starsCount) { Show(starsCount); });
}

void WinMenu::OnDestroy() {
    VeloraLevel::LevelCompletedHandler().Remove(*this);
    Window::OnDestroy();
}

void WinMenu::Show(std::int32_t starsCount) {
    // Stars are only hidden here, never switched on, so they must be active beforehand. A count of
    // 1 hides the third and second and leaves the first; 0 or less hides all three.
    if (starsCount <= 2) Hide(_star3);
    if (starsCount < 2) Hide(_star2);
    if (starsCount <= 0) Hide(_star1);

    const std::int32_t gameMode = LevelEndFlow::ActiveGameMode();
    const bool checkRecord = starsCount >= 3;
    // Needs more than three: in mode 1 a count of 4 changes the background, while exactly 3 keeps
    // it but still qualifies for the record check.
    if (starsCount > 3 && (gameMode == 2 || gameMode == 1)) {
        if (_windowImage && _hardModeWindowSprite) _windowImage->SetSprite(_hardModeWindowSprite.Get());
    }
    if (checkRecord && gameMode > 0 && _brokeRecordGameObject) {
        const DeveloperRecordObserver* observer = WindowObject().GetComponentInChildren<DeveloperRecordObserver>(true);
        // The component's own object is searched only when the window object yields no observer.
        if (observer == nullptr) observer = GetGameObject().GetComponentInChildren<DeveloperRecordObserver>(true);
        if (observer != nullptr && observer->BrokeRecord()) _brokeRecordGameObject->SetActive(true);
    }
    Show();
}

void WinMenu::Show() {
    Window::Show();
    Engine::GameObject& window = WindowObject();
    window.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    if (auto* animator = window.GetComponent<Engine::Animator>()) animator->Play(kShowState);
    if (Fireworks* fireworks = FindFireworks()) fireworks->Show();
}

Fireworks* WinMenu::FindFireworks() {
    // A set reference wins; otherwise the search is repeated on each call, since its result is not
    // stored.
    if (_fireworks) return _fireworks.Get();
    return WindowObject().GetComponentInChildren<Fireworks>(true);
}

void WinMenu::GoToTheMap() { LevelEndFlow::SwitchScene({}); }

void WinMenu::SetParts(const Parts& parts) {
    _star1 = parts.star1;
    _star2 = parts.star2;
    _star3 = parts.star3;
    _windowImage = parts.windowImage;
    _hardModeWindowSprite = parts.hardModeWindowSprite;
    _brokeRecordGameObject = parts.brokeRecord;
    _fireworks = parts.fireworks;
}

}  // namespace Velora
