/*
 * Puts the render component classes into the registry, then registers the asset kinds and a data
 * kind for the meta files that sit beside pictures. That kind is matched by path and has two
 * readers: one that sees only the JSON, and one built for a given file, which also knows the size
 * of the picture beside it. Both fill a local meta and drop it, so their result is what they
 * report to the read context.
 */
#include "engine/render/RenderClasses.h"

#include "engine/data/DataFile.h"
#include "engine/data/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/CircularMotion.h"
#include "engine/render/ErasableSprite.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFields.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace eng {

// One line per class; keep it a plain list.
void RegisterRenderClasses() {
    Registry::Register<Camera>();
    Registry::Register<Renderer>();
    Registry::Register<SpriteRenderer>();
    Registry::Register<SpriteMask>();
    Registry::Register<ErasableSprite>();
    Registry::Register<MeshRenderer>();
    Registry::Register<LineRenderer>();
    Registry::Register<TrailRenderer>();
    Registry::Register<ParticleSystem>();
    Registry::Register<TextRenderer>();
    Registry::Register<CircularMotion>();
    RegisterRenderAssetKinds();  // "sprite" and "font"
    DataFile::AddKind({"image meta",
                       [](const std::string& rel) { return rel.starts_with("images/") && rel.ends_with(".png.json"); },
                       [](const JsonValue& doc, ReadContext& ctx) {
                           SpriteLibrary::ImageMeta meta;
                           SpriteLibrary::ReadMeta(doc, ctx, meta);
                       },
                       [](const std::string& path) -> DataFile::Reader {
                           // The borders are checked against the picture's size, read from its header.
                           std::string picture = path.substr(0, path.size() - 5), error;
                           int w = 0, h = 0;
                           // For "images/a.png.json" the path without its last five characters is
                           // "images/a.png". The path filter above guarantees that ending.
                           bool sized = Image::ReadSize(picture, w, h, error);
                           // Captured by value, because the reader is called after this function
                           // has returned and its locals are gone.
                           return [sized, w, h, error](const JsonValue& doc, ReadContext& ctx) {
                               SpriteLibrary::ImageMeta meta;
                               // A picture without a readable size is reported, and the meta is
                               // still read so that its own errors show up in the same pass.
                               if (!sized) ctx.Error("no usable picture beside this meta file: " + error);
                               SpriteLibrary::ReadMeta(doc, ctx, meta, w, h);
                           };
                       },
                       {"pixelsPerUnit: numbers from 1 to 10000", "pivot: numbers from -100 to 100",
                        "border: pixels from 0, left and right (bottom and top) within the picture",
                        "the picture: at most 4096 x 4096 pixels, decoded pictures 256 MB together"}});
}

}  // namespace eng
