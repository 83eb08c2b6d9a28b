// QuestMarkDrawer: the marks over objects a quest refers to, and what such an object tells the drawers.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/vector.h"
#include "engine/object/behaviour.h"
#include "engine/object/ref.h"

namespace Engine {
class GameObject;
}  // namespace Engine

namespace Velora {

class QuestMarkDrawer;

// What a quest mark needs from the object a quest refers to; the quest object component implements it (it is an
// engine object, so drawers hold it by handle). The component adds itself to the drawers
// (QuestMarkDrawer::AddToEveryDrawer) once it knows its level object, reports its visibility through
// ReportVisibility whenever it changes, and removes itself (RemoveFromEveryDrawer) when destroyed.
class QuestMarkSource {
public:
    QuestMarkSource() = default;
    QuestMarkSource(const QuestMarkSource&) = delete;
    QuestMarkSource& operator=(const QuestMarkSource&) = delete;
    virtual ~QuestMarkSource() = default;

    // The level point the mark stands over: the object's position (QuestMarkPosition) plus its offset.
    [[nodiscard]] virtual Engine::Vec3 QuestMarkPosition() const = 0;
    [[nodiscard]] virtual Engine::Vec3 QuestMarkOffset() const = 0;
    // The kind of mark: a question mark, or the other kind.
    [[nodiscard]] virtual bool IsQuestionMark() const = 0;

    // Tells every subscribed drawer whether the object's mark is to be seen.
    void ReportVisibility(bool visible);
    [[nodiscard]] std::size_t VisibilityListenerCount() const;

private:
    friend class QuestMarkDrawer;
    void AddVisibilityListener(QuestMarkDrawer& drawer);
    void RemoveVisibilityListener(const QuestMarkDrawer& drawer);

    std::vector<Engine::Ref<QuestMarkDrawer>> _visibilityListeners;
};

// On an element of the level interface canvas; several may exist, one per kind of mark. Authored fields:
// `questIcon` (the template of a mark), `_isQuestionMark` (the kind this drawer draws). Marks are copies of
// the template (not pooled), children of the drawer, placed over their source's level point; they follow the
// camera (re-placed at every LateUpdate) and are destroyed with their source or the drawer.
class QuestMarkDrawer : public Engine::Behaviour {
    VELORA_CLASS(QuestMarkDrawer, Engine::Behaviour)

public:
    static void DeclareFields(Engine::Fields<QuestMarkDrawer>& f) {
        f.Add("questIcon", &QuestMarkDrawer::questIcon).Add("_isQuestionMark", &QuestMarkDrawer::_isQuestionMark);
    }

    // Every drawer of the loaded scenes (inactive ones included) gets or drops `source`.
    static void AddToEveryDrawer(QuestMarkSource& source);
    static void RemoveFromEveryDrawer(QuestMarkSource& source);

    // Only for sources of this drawer's kind: a new mark over the source, subscribed to its reports. A source
    // already marked keeps its mark.
    void AddToList(QuestMarkSource& source);
    // Destroys the source's mark (if any) and unsubscribes.
    void Remove(QuestMarkSource& source);
    // A visibility report: shows (placed again) or hides the source's mark.
    void OnQuestObjectChangeState(QuestMarkSource& source, bool isActive);

    [[nodiscard]] bool IsQuestionMark() const { return _isQuestionMark; }
    [[nodiscard]] std::size_t MarkCount() const { return existingMarks.size(); }
    // The source's mark, or null.
    [[nodiscard]] Engine::GameObject* MarkFor(const QuestMarkSource& source) const;

    // Code-built drawers (tests): the authored values.
    void SetQuestIcon(Engine::GameObject* icon) { questIcon = icon; }
    void SetIsQuestionMark(bool isQuestionMark) { _isQuestionMark = isQuestionMark; }

    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Mark {
        Engine::Ref<QuestMarkSource> source;
        const QuestMarkSource* key = nullptr;
        Engine::Ref<Engine::GameObject> mark;
    };

    static void Place(Engine::GameObject& mark, const QuestMarkSource& source);

    Engine::Ref<Engine::GameObject> questIcon;
    bool _isQuestionMark = false;
    std::vector<Mark> existingMarks;
};

}  // namespace Velora
