#include "engine/data/Builtin.h"

#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/data/Registry.h"
#include "engine/data/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/CircularMotion.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFields.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace eng {

// One line per class. Areas append their classes here; keep it a plain list.
void RegisterEngineClasses() {
    Registry::RegisterBuiltIn<Transform>("Transform");
    Registry::Register<Camera>("Camera");
    Registry::Register<Renderer>("Renderer");
    Registry::Register<SpriteRenderer>("SpriteRenderer");
    Registry::Register<SpriteMask>("SpriteMask");
    Registry::Register<MeshRenderer>("MeshRenderer");
    Registry::Register<LineRenderer>("LineRenderer");
    Registry::Register<TrailRenderer>("TrailRenderer");
    Registry::Register<ParticleSystem>("ParticleSystem");
    Registry::Register<TextRenderer>("TextRenderer");
    Registry::Register<CircularMotion>("CircularMotion");

    Assets::RegisterKind<Template>("template", &Template::Load);
    RegisterRenderAssetKinds();  // "sprite" and "font"
}

}  // namespace eng
