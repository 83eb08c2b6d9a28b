// Materials: parameters by name and by id, shader defaults, per-renderer instances, authored values.
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include "engine/content/content_database.h"
#include "engine/log/log_capture.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

#include "render_test_support.h"

namespace EngineTest {
namespace {

// Names and ids are two ways to the same value, so the test writes by one and reads by the other
// in both directions.
TEST(MaterialTest, ParametersByNameAndIdMeetAndUnsetOnesGiveTheShaderDefault) {
    auto m = Engine::Material::Create(Engine::Shader::kBrightness);
    // An id depends only on the name: asking again gives the same number, and another name gives
    // another one. It can therefore be looked up once and kept.
    const int hl = Engine::Material::PropertyToID("_hl_value");
    EXPECT_EQ(hl, Engine::Material::PropertyToID("_hl_value"));
    EXPECT_NE(hl, Engine::Material::PropertyToID("_Highlight"));
    EXPECT_FLOAT_EQ(m->GetFloat("_Highlight"), 1.0f);  // the shader's default
    // This default is 0 while that of _Highlight is 1, so reading an unset parameter must ask the
    // shader and cannot just return one constant.
    EXPECT_FLOAT_EQ(m->GetFloat(hl), 0.0f);
    m->SetFloat(hl, 0.15f);
    EXPECT_FLOAT_EQ(m->GetFloat("_hl_value"), 0.15f);
    m->SetFloat("_Highlight", 1.26f);
    EXPECT_FLOAT_EQ(m->GetFloat(Engine::Material::PropertyToID("_Highlight")), 1.26f);
    EXPECT_TRUE(m->HasProperty("_Highlight"));
    // A property exists if the shader declares it or if a value was set. This name is neither for
    // the brightness shader, though the river shader has it.
    EXPECT_FALSE(m->HasProperty("_Flow1"));
    // A name the shader does not read can still be set and read back.
    m->SetColor("_Custom", {0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_TRUE(m->HasProperty("_Custom"));
    EXPECT_EQ(m->GetColor("_Custom"), (Engine::Color{0.1f, 0.2f, 0.3f, 0.4f}));
    // Reading a name that is neither declared nor set gives 0 and is not an error.
    EXPECT_FLOAT_EQ(m->GetFloat("_NeverSet"), 0.0f);
}

TEST(MaterialTest, EveryParameterKindOfTheEffectShaders) {
    auto glint = Engine::Material::Create(Engine::Shader::kGradientGlint);
    EXPECT_EQ(glint->GetVector("_Tiling"), (Engine::Vector4{1, 1, 0, 0}));
    // Parameter names are plain keys and must be spelt exactly as the shader and the authored
    // content spell them. Another spelling would be stored as a separate value without any
    // complaint.
    glint->SetVector("_Gradien_offset", {0, -10, 0, 0});
    EXPECT_EQ(glint->GetVector("_Gradien_offset").y, -10.0f);

    auto tint = Engine::Material::Create(Engine::Shader::kTreeTint);
    tint->SetColor("_overwriteColor", {1, 0, 0, 1});
    tint->SetFloat("_overwriteOpacity", 0.5f);
    EXPECT_EQ(tint->GetColor("_overwriteColor"), (Engine::Color{1, 0, 0, 1}));

    auto rt = Engine::Material::Create(Engine::Shader::kRenderTexture);
    // A texture parameter has no default here, so callers must expect null until one is set.
    EXPECT_EQ(rt->GetTexture("RenTexture2D"), nullptr);
    auto target = Engine::RenderTexture::Create(32, 32);
    // The material is given the texture inside the render texture, not the render texture itself,
    // and returns that same object.
    rt->SetTexture("RenTexture2D", target->GetTexture());
    EXPECT_EQ(rt->GetTexture("RenTexture2D"), target->GetTexture());

    auto river = Engine::Material::Create(Engine::Shader::kRiverFlow);
    // The layers are numbered from 1, so the loop includes the upper limit. Raising the constant
    // needs a matching _Flow parameter in the shader.
    for (int i = 1; i <= Engine::Shader::kRiverFlowLayers; ++i) {
        EXPECT_TRUE(river->HasProperty("_Flow" + std::to_string(i)));
    }
    auto outline = Engine::Material::Create(Engine::Shader::kOutline);
    EXPECT_FLOAT_EQ(outline->GetFloat("_OutlineEnabled"), 1.0f);
    EXPECT_TRUE(outline->HasProperty("_OutlineThinkness"));
    EXPECT_TRUE(outline->HasProperty("_OutlineColor"));
}

TEST(MaterialTest, AnUnknownShaderDrawsAsTheDefaultAndIsReportedOnce) {
    // The capture must exist before the material, so that the error is counted whether it is
    // logged on creation or on first use of the shader.
    Engine::LogCapture log;
    auto m = Engine::Material::Create("Sprites/NoSuchShader");
    EXPECT_EQ(m->GetShader().name, std::string(Engine::Shader::kDefault));
    // Asked a second time on purpose: the fallback must stay the same, and the count below must
    // still be 1.
    EXPECT_EQ(m->GetShader().name, std::string(Engine::Shader::kDefault));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    m->SetShader(Engine::Shader::kOutline);
    EXPECT_EQ(m->GetShader().name, std::string(Engine::Shader::kOutline));
}

TEST(MaterialTest, GetMaterialGivesTheRendererItsOwnCopy) {
    NullRenderFixture f;
    auto sprite = MakeSquareSprite();
    auto shared = Engine::Material::Create(Engine::Shader::kBrightness, "Highlight");
    shared->SetFloat("_hl_value", 0.05f);
    auto& a = AddSprite("a", sprite.get(), {0, 0, 0});
    auto& b = AddSprite("b", sprite.get(), {0, 0, 0});
    a.SetSharedMaterial(shared.get());
    b.SetSharedMaterial(shared.get());
    EXPECT_EQ(&a.DrawingMaterial(), shared.get());

    // The call itself makes the copy, even when the caller only wants to read. From here on a
    // draws with its copy and no longer with the shared material.
    Engine::Material& own = a.GetMaterial();
    EXPECT_NE(&own, shared.get());
    // A second call returns the same copy; a new one each time would lose the values set through
    // the first.
    EXPECT_EQ(&a.GetMaterial(), &own);
    // The copy starts with the values the shared material has at that moment. After that the two
    // are independent: 0.2 here leaves the shared 0.05 alone, and b keeps using the shared one.
    EXPECT_FLOAT_EQ(own.GetFloat("_hl_value"), 0.05f);
    own.SetFloat("_hl_value", 0.2f);
    EXPECT_FLOAT_EQ(shared->GetFloat("_hl_value"), 0.05f);
    EXPECT_EQ(&a.DrawingMaterial(), &own);
    EXPECT_EQ(&b.DrawingMaterial(), shared.get());

    // Swapping the shared material back drops the copy.
    a.SetSharedMaterial(shared.get());
    // After this, reading the parameters of a through GetMaterial would make a new copy, without
    // the 0.2 set above.
    EXPECT_FALSE(a.HasMaterialInstance());
    // Without any material a renderer draws with the default one; its own copy is of the default.
    auto& c = AddSprite("c", sprite.get(), {0, 0, 0});
    // The default material is one shared object, hence the comparison of addresses. Changing a
    // value on c must go through its own copy or it would reach every renderer without a material.
    EXPECT_EQ(&c.DrawingMaterial(), &Engine::Material::Default());
    EXPECT_EQ(c.GetMaterial().GetShader().name, std::string(Engine::Shader::kDefault));

    AddCamera("Camera", {0, 0}, 5);
    const auto& draws = f.Frame()[0].draws;
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].shader, std::string(Engine::Shader::kBrightness));
    // The three sprites tie in layer and order, so index 2 is c. It must be drawn with the copy
    // made by GetMaterial above and not with the default material.
    EXPECT_EQ(draws[2].material, &c.GetMaterial());
}

TEST(MaterialTest, AuthoredValuesAndTextureReferencesLoadFromContent) {
    Engine::Runtime runtime;
    Engine::ContentDatabase content(runtime);
    Engine::ContentSources sources;
    // The content is given as text in memory, so the test needs no files on disk. The second asset
    // refers to this one by its name, "render/unit".
    sources.assets.push_back({"render/unit",
                              "content/assets/render/unit.asset.json",
                              R"({"class": "RenderTexture", "_width": 128, "_height": 64})",
                              {}});
    sources.assets.push_back({"render/glint",
                              "content/assets/render/glint.asset.json",
                              R"({
        "class": "Material", "_shader": "Sprites/GradientGlint",
        "_floats": {"_Opacity": 0.7, "_Rotation": 30},
        "_vectors": {"_Tiling": [2, 1], "_Gradien_offset": [0, -10, 0, 0]},
        "_colors": {"_Tint": "#ff8000"},
        "_textures": {"RenTexture2D": {"asset": "render/unit"}}
    })",
                              {}});
    // The message shows the first problem found when loading fails, and the check for an empty
    // list keeps the index valid.
    ASSERT_TRUE(content.LoadSources(sources)) << (content.Problems().empty() ? "" : content.Problems()[0].Text());
    auto* glint = content.AssetAt<Engine::Material>("render/glint");
    ASSERT_NE(glint, nullptr);
    EXPECT_FLOAT_EQ(glint->GetFloat("_Opacity"), 0.7f);
    EXPECT_FLOAT_EQ(glint->GetFloat("_Rotation"), 30.0f);
    // Two authored numbers fill x and y, and the missing z and w become 0.
    EXPECT_EQ(glint->GetVector("_Tiling"), (Engine::Vector4{2, 1, 0, 0}));
    // Each pair of hex digits is one channel: ff is 1, 80 is 128 of 255 and 00 is 0. With no alpha
    // digits the colour is opaque.
    EXPECT_EQ(glint->GetColor("_Tint"), (Engine::Color{1, 128.0f / 255.0f, 0, 1}));
    auto texture = glint->GetTexture("RenTexture2D");
    ASSERT_NE(texture, nullptr);
    // The reference names a RenderTexture asset, but the material hands out its drawable texture,
    // which is marked as a render target and has the authored width.
    EXPECT_TRUE(texture->IsRenderTarget());
    EXPECT_EQ(texture->Width(), 128);
    // Run-time changes win over the authored values.
    glint->SetFloat("_Opacity", 0.1f);
    EXPECT_FLOAT_EQ(glint->GetFloat("_Opacity"), 0.1f);
}

}  // namespace
}  // namespace EngineTest
