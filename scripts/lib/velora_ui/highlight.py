# The highlight of clickable level objects: every kit or level template whose object offers tasks in some state
# carries a Highlight with the shared brightness material (content/assets/ui/materials/highlight), so it lights
# up while the pointer rests on it. The template generators call with_highlight() on their roots.
MATERIAL = "ui/materials/highlight"


def material_asset():
    """path under content/assets -> (comment, body) of the highlight material."""
    return {MATERIAL: ("Material of the pointer highlight on level objects: brightness, raised by Highlight",
                       {"class": "Material", "_shader": "Sprites/Brightness",
                        "_floats": {"_Highlight": 1.0, "_hl_value": 0.0}})}


def offers_tasks(root):
    """Whether the root's LevelObject has a state with at least one task."""
    for component in root.get("components", []):
        if component.get("class") == "LevelObject":
            return any(state.get("_tasks") for state in component.get("_states", []))
    return False


def with_highlight(root):
    """The root with a Highlight component added when its object offers tasks (and has none yet)."""
    components = root.get("components", [])
    if not offers_tasks(root) or any(c.get("class") in ("Highlight", "AdvancedHighlight") for c in components):
        return root
    root = dict(root)
    root["components"] = components + [{"class": "Highlight", "_highlightMaterial": {"asset": MATERIAL}}]
    return root
