/*
 * Connects rendering and UI to the engine in two separate steps: one adds the modules to a given
 * world, the other enters the component types in the registry shared through
 * TypeRegistry::Instance().
 */
#include "platform/render/Graphics.h"

#include <memory>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UIModule.h"
#include "platform/ui/UIRaycaster.h"

namespace platform {

void InstallGraphicsModules(World& world) {
    // Each module is built with a reference to the world and then moved into it, so the caller
    // keeps no handle. The UI module is added before the render module.
    world.AddModule(std::make_unique<UIModule>(world));
    world.AddModule(std::make_unique<RenderModule>(world));
}

void RegisterGraphicsTypes() {
    // The string is the name a type is registered under, independent of its C++ name, so renaming
    // a class need not change it.
    TypeRegistry& r = TypeRegistry::Instance();
    r.Register<MeshRenderer>("MeshRenderer");
    r.Register<Light>("Light");
    r.Register<Camera>("Camera");
    r.Register<ParticleEffect>("ParticleEffect");
    r.Register<Canvas>("Canvas");
    r.Register<UIRaycaster>("UIRaycaster");
    r.Register<RectTransform>("RectTransform");
    r.Register<Image>("Image");
    r.Register<RawImage>("RawImage");
    r.Register<Text>("Text");
    r.Register<Button>("Button");
    r.Register<Toggle>("Toggle");
    r.Register<Slider>("Slider");
    r.Register<Dropdown>("Dropdown");
    r.Register<InputField>("InputField");
}

}  // namespace platform
