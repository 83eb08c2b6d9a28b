// Tooltip: the texts of every form, the deferred placement with its margin, and the timed hide.
#include "game/level_ui/tooltip.h"

#include <algorithm>
#include <cctype>

#include "engine/input/input.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/event_manager.h"
#include "framework/economy/resource_value_event.h"
#include "framework/economy/task_cost.h"
#include "framework/economy/work_component.h"
#include "framework/economy/worker_resource.h"
#include "framework/level/level.h"
#include "framework/level/level_event.h"
#include "framework/level/level_mouse_event.h"
#include "framework/levelobject/level_object_state.h"
#include "framework/levelobject/tooltip_component.h"
#include "framework/localization/localization_key.h"
#include "framework/localization/localization_manager.h"
#include "game/level/velora_level_config.h"
#include "game/level_ui/amount_text.h"
#include "game/level_ui/ui_placement.h"

namespace Velora {

// Turns requests to show something into a label text and a place for the panel. Each form first
// cancels a pending timed hide and sets the label. Texts about a level object then go through the
// text form, which parks the panel out of view and places and clamps it at the end of the frame,
// while the key, level, description and achievement forms place it at once. Pointer events drive
// the hover form and Hide. A running hide routine marks a timed text, and Hide does nothing while
// it runs, so its handle must be cleared before the panel can close.
VELORA_REGISTER_CLASS(Tooltip)

namespace {

// Seconds a refusal of a single order stays.
constexpr float kMissingResourcesDelay = 1.0f;
// Seconds the map's key and level texts stay.
constexpr float kKeyDelay = 10.0f;
// Seconds the achievement and description texts stay.
constexpr float kShortDelay = 1.0f;
// Canvas units the panel keeps from every edge of its parent.
constexpr float kEdgeMargin = 100.0f;
// Pixels between the pointer and a description text.
constexpr float kAbovePointer = 5.0f;
// Where the panel waits, out of view, until its layout is rebuilt and it is placed.
constexpr Engine::Vec3 kFarAway{0.0f, 1000.0f, 0.0f};
constexpr Engine::Vec3 kUp{0.0f, 1.0f, 0.0f};

// Without a level the player counts as holding nothing, so a cost above zero is then coloured red
// and reported missing in full.
float Held(Tessel::Resource* resource) {
    Tessel::Level* level = Tessel::Level::Instance();
    return level != nullptr ? level->GetResourceCount(resource) : 0.0f;
}

// A null resource fails the cast and is treated as an ordinary resource, not as a worker.
bool IsWorkerKind(const Tessel::Resource* resource) {
    return dynamic_cast<const Tessel::WorkerResource*>(resource) != nullptr;
}

// Null covers both an object without the component and a component without a current state, so
// callers need one test for the two cases.
const Tessel::TooltipComponentState* TooltipStateOf(const Tessel::LevelObject& levelObject) {
    const auto* component = levelObject.GetGameObject().GetComponent<Tessel::TooltipComponent>();
    return component != nullptr ? component->GetCurrentState() : nullptr;
}

// A value below the lower bound takes it, otherwise one above the upper bound takes that (a panel too wide to fit
// keeps its lower bound).
float ClampInto(float value, float lower, float upper) {
    if (value < lower) return lower;
    if (value > upper) return upper;
    return value;
}

}  // namespace

void Tooltip::Init() {
    GetGameObject().SetActive(false);
    if (!_text) _text = GetGameObject().GetComponentInChildren<Engine::Text>(true);
    // The hub calls these listeners directly, so a mouse event can open the panel although it was
    // deactivated above.
    if (Tessel::EventManager* hub = Tessel::EventManager::Instance()) {
        hub->AddEventListener<Tessel::ResourceValueEvent>(this, &Tooltip::OnResourceValueEvent);
        hub->AddEventListener<Tessel::LevelMouseEvent>(this, &Tooltip::OnLevelMouseEvent);
        hub->AddEventListener<Tessel::LevelEvent>(this, &Tooltip::OnLevelEvent);
    }
    if (Tessel::Level* level = Tessel::Level::Instance()) {
        // With no level, or a config of another type, the flag keeps its value, which is false by
        // default.
        if (const auto* config = dynamic_cast<const VeloraLevelConfig*>(level->LevelConfig())) {
            isBonus = config->IsBonus();
        }
    }
}

void Tooltip::OnDestroy() {
    SceneSingleton::OnDestroy();
    // Mirrors the registrations in Init. A listener added there needs its removal here, or the hub
    // would keep a call into a destroyed panel.
    if (Tessel::EventManager* hub = Tessel::EventManager::InstalledInstance()) {
        hub->RemoveEventListener<Tessel::ResourceValueEvent>(this, &Tooltip::OnResourceValueEvent);
        hub->RemoveEventListener<Tessel::LevelMouseEvent>(this, &Tooltip::OnLevelMouseEvent);
        hub->RemoveEventListener<Tessel::LevelEvent>(this, &Tooltip::OnLevelEvent);
    }
}

// ---- Events ----

void Tooltip::OnResourceValueEvent(const Tessel::ResourceValueEvent& /*resourceEvent*/) {}

void Tooltip::OnLevelMouseEvent(const Tessel::LevelMouseEvent& mouseEvent) {
    Tessel::Level* level = Tessel::Level::Instance();
    // Pointer events before the level has started are ignored. The cast below also drops targets
    // that are not level objects, a null target included.
    if (level == nullptr || !level->Started()) return;
    auto* levelObject = dynamic_cast<Tessel::LevelObject*>(mouseEvent.Target().Get());
    if (levelObject == nullptr) return;
    switch (mouseEvent.EventSubtype()) {
        case Tessel::LevelMouseEventType::MouseOver:
            Show(*levelObject);
            break;
        case Tessel::LevelMouseEventType::MouseOut:
        // A press closes the hover text just as leaving the object does. Neither ends a timed
        // text, because Hide returns early while one is pending.
        case Tessel::LevelMouseEventType::MouseDown:
            Hide();
            break;
        case Tessel::LevelMouseEventType::MouseUp:
            break;
    }
}

void Tooltip::OnLevelEvent(const Tessel::LevelEvent& levelEvent) {
    if (levelEvent.EventSubtype() == Tessel::LevelEventType::LevelComplete) Hide();
}

// ---- Forms ----

void Tooltip::Show(Tessel::LevelObject* levelObject, std::string_view text, Engine::Transform* target, float delay,
                   bool refreshOnly) {
    // Done for a refresh as well: the new text gets its own delay, or none at all, instead of the
    // time left over from the old one.
    StopTimedHide();
    SetLabel(std::string(text));
    if (!refreshOnly) {
        // The panel has to be active before routines are started on it. It waits out of view
        // because its size for the new text is not settled until the layout has run.
        ShowAt(LevelPointOnCanvas(kFarAway, GetTransform()));
        // Only the latest request may place the panel; an older placement still waiting could move
        // it to the previous target.
        StopRoutine(_placementCoroutine);
        // The routine runs on after this call returns, so it takes references that it can test
        // after the wait, not raw pointers that may dangle by then.
        _placementCoroutine = StartRoutine(
            DeferredPlacement(Engine::Ref<Tessel::LevelObject>(levelObject),
                              Engine::Ref<Engine::GameObject>(target != nullptr ? &target->GetGameObject() : nullptr)));
    }
    if (delay > 0.0f) StartTimedHide(delay);
}

void Tooltip::Show(Tessel::LevelObject& levelObject, const Tessel::Task& task, Engine::Transform* target,
                   bool refreshOnly) {
    _levelObject = &levelObject;
    _task = &task;
    _targetTransform = target != nullptr ? &target->GetGameObject() : nullptr;
    // A delay of 0 starts no timed hide, so the task text stays until Hide, ForceHide or another
    // form replaces or closes it.
    Show(&levelObject, TaskText(levelObject, task), target, 0.0f, refreshOnly);
}

// The unnamed flag is not read; its place in the parameter list only selects this overload over
// the task form.
void Tooltip::Show(Tessel::LevelObject& levelObject, const Tessel::Task& task, bool /*missing*/,
                   Engine::Transform* target, bool refreshOnly) {
    _levelObject = &levelObject;
    _task = &task;
    _targetTransform = target != nullptr ? &target->GetGameObject() : nullptr;
    Show(&levelObject, MissingResourcesText(levelObject, task), target, kMissingResourcesDelay, refreshOnly);
}

void Tooltip::Show(Tessel::LevelObject& levelObject) {
    const Tessel::LevelObjectState* state = levelObject.CurrentState();
    // Exactly one task is required. With none or several the method returns without touching the
    // panel, so a text that is already up stays.
    if (state == nullptr || state->Tasks().size() != 1) return;
    const Tessel::Task* task = state->Tasks().front().Get();
    if (task == nullptr) return;
    const Tessel::Level* level = Tessel::Level::Instance();
    // With no level to ask, the task counts as allowed. A task the level does not allow gets the
    // object's own tooltip text instead, without costs or yield.
    if (level == nullptr || level->IsTaskAllowed(task)) {
        Show(levelObject, *task, nullptr);
        return;
    }
    const Tessel::TooltipComponentState* tooltipState = TooltipStateOf(levelObject);
    if (tooltipState == nullptr) return;
    const std::string text =
        ExpandLineBreaks(Tessel::LocalizationManager::GetString(tooltipState->TooltipText().Key()));
    // An empty text opens no panel. Passing the object by pointer selects the text form.
    if (!text.empty()) Show(&levelObject, text, nullptr, 0.0f);
}

void Tooltip::Show(std::string_view key, Engine::GameObject& over) {
    StopTimedHide();
    SetLabel(Tessel::LocalizationManager::GetString(key));
    // Placed at once, with neither the wait for the layout nor the clamping that the text form
    // goes through.
    ShowAt(PositionAbove(over.GetTransform()));
    StartTimedHide(kKeyDelay);
}

void Tooltip::Show(std::string_view descriptionKey, std::string_view levelSceneName, Engine::GameObject& over) {
    StopTimedHide();
    // With a description that reads "Stage" and a scene named "World 3", the label becomes "Stage
    // 3". A scene name without a number gives "Stage 0".
    SetLabel(Tessel::LocalizationManager::GetString(descriptionKey) + " " +
             std::to_string(GetSceneNumber(levelSceneName)));
    ShowAt(PositionAbove(over.GetTransform()));
    StartTimedHide(kKeyDelay);
}

void Tooltip::Show(std::string_view descriptionKey) {
    StopTimedHide();
    SetLabel(Tessel::LocalizationManager::GetString(descriptionKey));
    const Engine::Vec2 pointer = Engine::Input::PointerPosition();
    // Stays empty when the panel has no canvas above it; ShowAt then activates the panel where it
    // last stood.
    std::optional<Engine::Vec3> position;
    if (const Engine::Canvas* canvas = GetGameObject().GetComponentInParent<Engine::Canvas>()) {
        position = canvas->ScreenToWorldPoint(Engine::Vec2{pointer.x, pointer.y + kAbovePointer});
    }
    ShowAt(position);
    StartTimedHide(kShortDelay);
}

void Tooltip::Show(Achievements achievement, Engine::GameObject& over) {
    StopTimedHide();
    // The enum member's name is the localization key, so renaming a member also changes the text
    // that is looked up.
    SetLabel(Tessel::LocalizationManager::GetString(VeloraEnumMembers(achievement).NameOf(achievement)));
    ShowAt(PositionAbove(over.GetTransform()));
    StartTimedHide(kShortDelay);
}

void Tooltip::Hide() {
    if (_hideCoroutine.IsRunning()) return;
    _levelObject.Reset();
    _task.Reset();
    _targetTransform.Reset();
    GetGameObject().SetActive(false);
}

void Tooltip::ForceHide() {
    // Also clears the handle, so a later Hide is not ignored on account of the cancelled text.
    StopTimedHide();
    GetGameObject().SetActive(false);
}

bool Tooltip::IsShown() const { return GetGameObject().ActiveSelf(); }

const std::string& Tooltip::Text() const { return _shownText; }

// ---- Texts ----

std::string Tooltip::TaskText(Tessel::LevelObject& levelObject, const Tessel::Task& task) const {
    std::string text;
    // The heading comes from the first source available: the task's own description, then the
    // tooltip text of the object's current state, then the bare task name.
    if (!task.TaskDescription().empty()) {
        text = Tessel::LocalizationManager::GetString(task.TaskDescription());
    } else if (const Tessel::TooltipComponentState* tooltipState = TooltipStateOf(levelObject)) {
        text = Tessel::LocalizationManager::GetString(tooltipState->TooltipText().Key());
    } else {
        text = task.Name();
    }
    text = ExpandLineBreaks(std::move(text));

    // A copy: the task's list is reused by the next cost query.
    const std::vector<Tessel::TaskCost> costs = task.GetCurrentCosts(&levelObject);
    // Workers come first. A cost of 1 adds just an icon behind the text so far, while a cost of 3
    // starts a new line with the icon and a coloured 3.
    for (const Tessel::TaskCost& cost : costs) {
        if (!IsWorkerKind(cost.Resource())) continue;
        const std::string sprite = IconSpriteName(cost.Resource(), isBonus);
        if (cost.ResourceCount() < 2) {
            text += ' ';
            text += IconTag(sprite);
        } else {
            text += '\n';
            text += IconWithAmount(sprite, GetCostColor(cost), FormatAmount(static_cast<float>(cost.ResourceCount())));
        }
    }
    // Opens the single line that all other costs share. When there are none, the trim below
    // removes this break again.
    text += '\n';
    for (const Tessel::TaskCost& cost : costs) {
        if (IsWorkerKind(cost.Resource())) continue;
        // Passes false even on a bonus level, because the flag is applied to worker icons only.
        text += IconWithAmount(IconSpriteName(cost.Resource(), false), GetCostColor(cost),
                               FormatAmount(static_cast<float>(cost.ResourceCount())));
    }
    text = TrimWhiteSpace(text);

    if (const auto* work = levelObject.GetGameObject().GetComponent<Tessel::WorkComponent>()) {
        // The rewards of the work record of the state the task leads to; when no record covers that state, those
        // of the state the task is ordered in (work that is done before the object changes state).
        const std::vector<const Tessel::ResourceValue*>* yield =
            work->GetResourcesForWorker(levelObject.GetStateNameAfterTask({}, &task));
        if (yield == nullptr) yield = work->GetResourcesForWorker(levelObject.CurrentStateName());
        if (yield != nullptr && !yield->empty()) {
            // Tested only once a yield is known to exist, so a chest task without rewards shows no
            // question marks.
            if (IsChestTask(task)) {
                text += "\n???";
            } else {
                // One plus sign stands before the whole list of rewards, not before each of them.
                text += "\n+";
                for (const Tessel::ResourceValue* value : *yield) {
                    if (value == nullptr) continue;
                    text += IconWithAmount(IconSpriteName(value->Resource(), false), GREEN_COLOR,
                                           FormatAmount(value->Count()));
                }
            }
        }
    }
    return TrimWhiteSpace(text);
}

std::string Tooltip::MissingResourcesText(Tessel::LevelObject& levelObject, const Tessel::Task& task) const {
    std::string text = ExpandLineBreaks(Tessel::LocalizationManager::GetString(Tessel::TextKey("no_resources")));
    const std::vector<Tessel::TaskCost> costs = task.GetCurrentCosts(&levelObject);
    // Amounts here are shortfalls, not costs: with 3 workers needed and 1 held, the line shows 2
    // in red. A worker kind held in sufficient number still appears, as a plain icon.
    for (const Tessel::TaskCost& cost : costs) {
        if (!IsWorkerKind(cost.Resource())) continue;
        const std::string sprite = IconSpriteName(cost.Resource(), isBonus);
        const float held = Held(cost.Resource());
        const auto amount = static_cast<float>(cost.ResourceCount());
        if (held < amount) {
            text += '\n';
            text += IconWithAmount(sprite, GetCostColor(cost), FormatAmount(amount - held));
        } else {
            text += IconTag(sprite);
        }
    }
    text += '\n';
    for (const Tessel::TaskCost& cost : costs) {
        if (IsWorkerKind(cost.Resource())) continue;
        const float held = Held(cost.Resource());
        const auto amount = static_cast<float>(cost.ResourceCount());
        // Unlike workers, a resource that is held in sufficient amount is left out altogether.
        if (held < amount) {
            text +=
                IconWithAmount(IconSpriteName(cost.Resource(), false), GetCostColor(cost), FormatAmount(amount - held));
        }
    }
    return TrimWhiteSpace(text);
}

bool Tooltip::IsChestTask(const Tessel::Task& task) const {
    // Tasks are matched by identity, so another task with the same name or costs does not count.
    // An empty reference in the list matches nothing.
    return std::any_of(_chestTasks.begin(), _chestTasks.end(),
                       [&task](const Engine::Ref<Tessel::Task>& chest) { return chest.Get() == &task; });
}

int Tooltip::GetSceneNumber(std::string_view levelSceneName) {
    std::size_t at = 0;
    while (at < levelSceneName.size()) {
        // For the last word find returns npos, which min turns into the end of the name; the step
        // past it then ends the loop. Two spaces in a row give an empty word, which is skipped.
        const std::size_t end = std::min(levelSceneName.find(' ', at), levelSceneName.size());
        const std::string_view word = levelSceneName.substr(at, end - at);
        // "World 12b 7" gives 12: "World" is passed over, the digits of "12b" are read up to the
        // letter, and the 7 is never reached.
        if (!word.empty() && std::isdigit(static_cast<unsigned char>(word.front())) != 0) {
            // The leading digits of the word, saturated rather than overflowing.
            long long number = 0;
            for (const char c : word) {
                if (std::isdigit(static_cast<unsigned char>(c)) == 0) break;
                // Capping after each digit keeps the next multiplication well within long long and
                // lets the result fit an int: "9999999999" gives 2147483647.
                number = std::min(number * 10 + (c - '0'), 2147483647LL);
            }
            return static_cast<int>(number);
        }
        at = end + 1;
    }
    return 0;
}

const char* Tooltip::GetCostColor(const Tessel::TaskCost& cost) {
    // Holding exactly the amount is enough: for a cost of 5, holding 5 gives the normal colour and
    // holding 4 gives red.
    return Held(cost.Resource()) >= static_cast<float>(cost.ResourceCount()) ? NORMAL_COLOR : RED_COLOR;
}

// ---- Panel ----

void Tooltip::SetLabel(std::string text) {
    _shownText = std::move(text);
    if (Engine::Text* label = _text.Get()) label->SetText(_shownText);
}

void Tooltip::StopTimedHide() {
    StopRoutine(_hideCoroutine);
    // An empty handle is how the rest of the class knows that no timed text is pending.
    _hideCoroutine = {};
}

void Tooltip::StartTimedHide(float delay) {
    // No routine is started on an inactive panel. This happens when a hidden panel is merely
    // refreshed, or when a parent is inactive.
    if (!GetGameObject().ActiveInHierarchy()) return;
    _hideCoroutine = StartRoutine(TimedHide(delay));
}

void Tooltip::ShowAt(const std::optional<Engine::Vec3>& canvasPosition) {
    GetGameObject().SetActive(true);
    // Without a position the panel is still activated and keeps its current place.
    if (canvasPosition) GetTransform().SetPosition(*canvasPosition);
}

std::optional<Engine::Vec3> Tooltip::PositionAbove(const Engine::Transform& transform) const {
    // Both parts are needed to count as an interface element, whose position already lies in
    // drawing space. Anything else is a level point, raised by one level unit before it is
    // converted.
    if (transform.GetGameObject().GetComponent<Engine::RectTransform>() != nullptr &&
        transform.GetGameObject().GetComponentInParent<Engine::Canvas>() != nullptr) {
        return transform.Position() + kUp;
    }
    return LevelPointOnCanvas(transform.Position() + kUp, GetTransform());
}

void Tooltip::ClampIntoParent() {
    auto* own = GetGameObject().GetComponent<Engine::RectTransform>();
    if (own == nullptr) return;
    // Has to come before the rectangles are read, so that the bounds are computed from the panel's
    // present size.
    own->ForceUpdate();
    const Engine::RectTransform* parent = own->ParentRect();
    if (parent == nullptr) return;
    const Engine::Rect parentRect = parent->GetRect();
    const Engine::Rect ownRect = own->GetRect();
    Engine::Vec3 local = GetTransform().LocalPosition();
    // The bounds apply to the pivot, hence the subtraction of the panel's own edges. With a parent
    // from -960 to 960 and a panel from -150 to 150, x may run from -710 to 710, so 800 becomes
    // 710.
    local.x =
        ClampInto(local.x, parentRect.x - ownRect.x + kEdgeMargin, parentRect.XMax() - ownRect.XMax() - kEdgeMargin);
    local.y =
        ClampInto(local.y, parentRect.y - ownRect.y + kEdgeMargin, parentRect.YMax() - ownRect.YMax() - kEdgeMargin);
    GetTransform().SetLocalPosition(local);
}

Engine::Routine Tooltip::DeferredPlacement(Engine::Ref<Tessel::LevelObject> levelObject,
                                           Engine::Ref<Engine::GameObject> target) {
    co_await Engine::WaitForEndOfFrame{};
    std::optional<Engine::Vec3> position;
    // The target wins over the level object. If it was destroyed during the wait the object is
    // used, and if both are gone only the clamping is applied.
    if (Engine::GameObject* targetObject = target.Get()) {
        position = PositionAbove(targetObject->GetTransform());
    } else if (Tessel::LevelObject* object = levelObject.Get()) {
        position = PositionAbove(object->GetTransform());
    }
    if (position) GetTransform().SetPosition(*position);
    ClampIntoParent();
}

Engine::Routine Tooltip::TimedHide(float delay) {
    co_await Engine::WaitForSecondsRealtime(delay);
    // Must precede Hide, which would otherwise see this very routine as running and leave the
    // panel open.
    _hideCoroutine = {};
    Hide();
}

}  // namespace Velora
