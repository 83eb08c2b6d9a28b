// QuestMarkDrawer: quest marks made, shown, hidden and destroyed on their sources' word, and kept over them.
#include "game/level_ui/quest_mark_drawer.h"

#include <algorithm>
#include <optional>

#include "engine/object/find.h"
#include "engine/object/game_object.h"
#include "engine/object/instantiate.h"
#include "engine/object/transform.h"
#include "engine/ui/graphic.h"
#include "game/level_ui/ui_placement.h"

namespace Velora {

// Keeps a mark object for each quest source of the drawer's kind and holds it over the source on
// the canvas. Adding a source creates its mark and subscribes the drawer; the source's reports
// then switch the mark on or off, while LateUpdate moves the visible marks and clears out dead
// entries. Source and drawer refer to each other through handles, so either may be destroyed
// first.
VELORA_REGISTER_CLASS(QuestMarkDrawer)

// ---- QuestMarkSource ----

void QuestMarkSource::ReportVisibility(bool visible) {
    std::erase_if(_visibilityListeners, [](const Engine::Ref<QuestMarkDrawer>& drawer) { return !drawer; });
    // A drawer that drops this source while it hears the report stops hearing from the next one.
    const std::vector<Engine::Ref<QuestMarkDrawer>> listeners = _visibilityListeners;
    // Loops over the copy because a drawer's Remove erases from the member list, which would
    // invalidate a loop over that list. The handle is tested again since one drawer's reaction may
    // destroy a later one.
    for (const Engine::Ref<QuestMarkDrawer>& drawer : listeners) {
        if (drawer) drawer->OnQuestObjectChangeState(*this, visible);
    }
}

std::size_t QuestMarkSource::VisibilityListenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(_visibilityListeners.begin(), _visibilityListeners.end(),
                      [](const Engine::Ref<QuestMarkDrawer>& drawer) { return bool(drawer); }));
}

void QuestMarkSource::AddVisibilityListener(QuestMarkDrawer& drawer) {
    // Removing first keeps a drawer in the list once however often it is added, so a report
    // reaches it once.
    RemoveVisibilityListener(drawer);
    _visibilityListeners.emplace_back(&drawer);
}

void QuestMarkSource::RemoveVisibilityListener(const QuestMarkDrawer& drawer) {
    std::erase_if(_visibilityListeners, [&drawer](const Engine::Ref<QuestMarkDrawer>& listener) {
        return !listener || listener.Get() == &drawer;
    });
}

// ---- QuestMarkDrawer ----

void QuestMarkDrawer::AddToEveryDrawer(QuestMarkSource& source) {
    for (QuestMarkDrawer* drawer : Engine::FindObjectsOfType<QuestMarkDrawer>(true)) drawer->AddToList(source);
}

void QuestMarkDrawer::RemoveFromEveryDrawer(QuestMarkSource& source) {
    for (QuestMarkDrawer* drawer : Engine::FindObjectsOfType<QuestMarkDrawer>(true)) drawer->Remove(source);
}

Engine::GameObject* QuestMarkDrawer::MarkFor(const QuestMarkSource& source) const {
    for (const Mark& mark : existingMarks) {
        // Only the address is compared, so the key is never dereferenced. The result is also null
        // when the entry exists but its mark object is gone.
        if (mark.key == &source) return mark.mark.Get();
    }
    return nullptr;
}

void QuestMarkDrawer::Place(Engine::GameObject& mark, const QuestMarkSource& source) {
    const Engine::Vec3 position = source.QuestMarkPosition();
    const Engine::Vec3 offset = source.QuestMarkOffset();
    const Engine::Vec3 levelPoint{position.x + offset.x, position.y + offset.y, position.z + offset.z};
    // With no canvas point for the level point, the mark stays where it was.
    if (const std::optional<Engine::Vec3> onCanvas = LevelPointOnCanvas(levelPoint, mark.GetTransform())) {
        mark.GetTransform().SetPosition(*onCanvas);
    }
}

void QuestMarkDrawer::AddToList(QuestMarkSource& source) {
    if (source.IsQuestionMark() != _isQuestionMark || MarkFor(source) != nullptr) return;
    const Engine::GameObject* icon = questIcon.Get();
    // Returns before subscribing, so a drawer without a template holds neither an entry nor a
    // subscription.
    if (icon == nullptr) return;
    Engine::GameObject& mark = Engine::Instantiate(*icon, &GetGameObject());
    // Marks are decoration: they never take the pointer from the level below them.
    for (Engine::Graphic* graphic : mark.GetComponentsInChildren<Engine::Graphic>(true)) {
        graphic->SetRaycastTarget(false);
    }
    Place(mark, source);
    existingMarks.push_back(Mark{Engine::Ref<QuestMarkSource>(&source), &source, &mark});
    source.AddVisibilityListener(*this);
}

void QuestMarkDrawer::Remove(QuestMarkSource& source) {
    const auto found = std::find_if(existingMarks.begin(), existingMarks.end(),
                                    [&source](const Mark& mark) { return mark.key == &source; });
    if (found != existingMarks.end()) {
        if (Engine::GameObject* mark = found->mark.Get()) Engine::Destroy(*mark);
        existingMarks.erase(found);
    }
    // Runs even when no mark was found, so RemoveFromEveryDrawer can call drawers of the other
    // kind as well.
    source.RemoveVisibilityListener(*this);
}

void QuestMarkDrawer::OnQuestObjectChangeState(QuestMarkSource& source, bool isActive) {
    if (source.IsQuestionMark() != _isQuestionMark) return;
    Engine::GameObject* mark = MarkFor(source);
    if (mark == nullptr) return;
    mark->SetActive(isActive);
    // LateUpdate skips hidden marks, so the position may date from before the mark was hidden.
    if (isActive) Place(*mark, source);
}

void QuestMarkDrawer::LateUpdate() {
    std::erase_if(existingMarks, [](const Mark& mark) {
        // A source destroyed without removing itself takes its mark with it.
        if (!mark.source) {
            if (Engine::GameObject* object = mark.mark.Get()) Engine::Destroy(*object);
            return true;
        }
        // The mark was destroyed elsewhere while its source lives on. Dropping the entry lets a
        // later AddToList make a new mark; until then the source's reports find none and do
        // nothing.
        if (!mark.mark) return true;
        if (mark.mark->ActiveSelf()) Place(*mark.mark.Get(), *mark.source.Get());
        return false;
    });
}

void QuestMarkDrawer::OnDestroy() {
    for (const Mark& mark : existingMarks) {
        // Sources can outlive the drawer, so those still alive are told to forget it. The marks
        // are children of the drawer's object and are not destroyed here.
        if (QuestMarkSource* source = mark.source.Get()) source->RemoveVisibilityListener(*this);
    }
    existingMarks.clear();
}

}  // namespace Velora
