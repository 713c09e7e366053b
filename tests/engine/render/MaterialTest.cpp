#include "support/RenderTest.h"

#include "engine/render/CommandBuffer.h"
#include "engine/render/ScriptableRenderContext.h"

using namespace engine;

TEST_F(RenderTest, MaterialValuesFallBackByKindAndKeywordsStaySorted) {
    Material m("Lit");
    m.SetFloat("_Glow", 2.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 2.0f);
    EXPECT_EQ(m.GetColor("_Glow", Color::red()), Color::red());  // a float is not a colour
    EXPECT_EQ(m.color(), Color::white());                         // unset main colour reads white
    m.SetFloat("_Glow", 3.0f);                                   // set again: replaced, not added
    EXPECT_EQ(m.properties().values().size(), 1u);

    m.SetTextureOffset("_BaseMap", {0.25f, 0.5f});
    m.SetTextureScale("_BaseMap", {2, 3});
    EXPECT_EQ(m.GetTextureOffset("_BaseMap"), Vector2(0.25f, 0.5f));
    EXPECT_EQ(m.GetTextureScale("_BaseMap"), Vector2(2, 3));
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0, 0));

    m.EnableKeyword("_EMISSION");
    m.EnableKeyword("_ALPHA");
    m.EnableKeyword("_EMISSION");
    EXPECT_EQ(m.keywords(), (std::vector<std::string>{"_ALPHA", "_EMISSION"}));
    m.DisableKeyword("_EMISSION");
    EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHA"));
}

TEST_F(RenderTest, RendererInstancesLeaveTheSharedMaterialAlone) {
    auto shared = std::make_shared<Material>("Lit");
    shared->SetColor("_EmissionColor", Color::red());
    MeshRenderer* a = Quad(shared, 5);
    MeshRenderer* b = Quad(shared, 6);

    Material* own = a->material();
    ASSERT_NE(own, shared.get());
    EXPECT_EQ(a->material(), own);  // asked again: the same instance
    own->SetColor("_EmissionColor", Color::green());
    EXPECT_EQ(shared->GetColor("_EmissionColor"), Color::red());
    EXPECT_EQ(b->sharedMaterial(), shared);

    // A copy of the object shares the shared material, not the instance of another renderer.
    MeshRenderer* c = Object::Instantiate(*b);
    EXPECT_EQ(c->sharedMaterial(), shared);

    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::blue());
    b->SetPropertyBlock(block);
    MaterialPropertyBlock read;
    b->GetPropertyBlock(read);
    EXPECT_EQ(read.GetColor("_Color"), Color::blue());
    EXPECT_FALSE(shared->HasProperty("_Color"));
}

TEST_F(RenderTest, ACopyOfAnObjectWhoseRendererOwnsItsMaterialGetsItsOwnInstance) {
    // A showroom copy of a painted body: recolouring the copy keeps the original's paint, and the other way round.
    auto shared = std::make_shared<Material>("Lit");
    MeshRenderer* original = Quad(shared, 5);
    original->material()->SetColor("_BaseColor", Color::red());

    GameObject* copyObject = Object::Instantiate(*original->gameObject());
    MeshRenderer* copy = copyObject->GetComponent<MeshRenderer>();
    ASSERT_NE(copy->material(), original->material());
    EXPECT_EQ(copy->material()->GetColor("_BaseColor"), Color::red());  // starts as the original's instance was
    copy->material()->SetColor("_BaseColor", Color::green());
    EXPECT_EQ(original->material()->GetColor("_BaseColor"), Color::red());
    original->material()->SetColor("_BaseColor", Color::blue());
    EXPECT_EQ(copy->sharedMaterial()->GetColor("_BaseColor"), Color::green());
    EXPECT_FALSE(shared->HasProperty("_BaseColor"));
}

TEST_F(RenderTest, PooledCommandBuffersComeBackEmptyAndNamed) {
    CommandBuffer* cmd = CommandBufferPool::Get("first");
    cmd->SetGlobalFloat("_Loop", 5);
    cmd->Blit(RenderTargetIdentifier::CameraTarget(), RenderTargetIdentifier("Temp1"));
    ScriptableRenderContext context;
    context.ExecuteCommandBuffer(*cmd);
    CommandBufferPool::Release(cmd);

    CommandBuffer* again = CommandBufferPool::Get("second");
    EXPECT_EQ(again, cmd);
    EXPECT_TRUE(again->commands().empty());
    EXPECT_EQ(again->name, "second");
    CommandBufferPool::Release(again);

    // The context without an executor kept what it was given, though the buffer was cleared since.
    ASSERT_EQ(context.executed().size(), 1u);
    const auto& blit = std::get<CommandBuffer::BlitCmd>(context.executed()[0].commands()[1]);
    EXPECT_EQ(blit.destination, RenderTargetIdentifier(Shader::PropertyToID("Temp1")));
    EXPECT_EQ(blit.material, nullptr);
}
