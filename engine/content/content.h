// Authored content: JSON files of assets, templates and scenes, loaded once per run with every problem reported.
#pragma once

#include "engine/content/content_checks.h"       // ContentChecks: cross-field checks of loaded objects
#include "engine/content/content_database.h"     // ContentDatabase: Load, AssetAt, FindAsset<T>, TemplateAt, scenes
#include "engine/content/content_problem.h"      // ContentProblem: file, JSON pointer, message
#include "engine/content/content_sources.h"      // ContentSources: content texts in memory (tests, fuzzing)
#include "engine/content/content_validator.h"    // ContentValidator: what `velora-tool validate` runs
#include "engine/content/inline_object_codec.h"  // FieldCodec<std::unique_ptr<T>>: inline polymorphic objects
#include "engine/content/json_reader.h"          // ReadJson: JSON with comments under size and depth limits
#include "engine/content/object_place.h"         // ObjectPlace: where a built object is written in its file
#include "engine/content/project_settings.h"     // ProjectSettings: tags, sorting layers, start scene
