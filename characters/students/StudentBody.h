// StudentBody: what the students under mind control share, as plain functions: finding the body
// mesh, collecting (and hiding) the glowing eyes under the "head" objects, and leaving play for the
// boss form. The level scripts show the body again and revive the character themselves.
#pragma once

#include <vector>

#include "platform/core/Ref.h"

class BaseCharacter;
namespace platform {
class Component;
class MeshRenderer;
class Object;
class SkinnedMeshRenderer;
}  // namespace platform

namespace StudentBody {

// The first skinned mesh renderer on the object or its descendants.
platform::SkinnedMeshRenderer* FindBody(platform::Object& student);

// For every descendant whose lower-cased name contains "head": the mesh renderers of it and its
// active descendants, all hidden. The list of the last such descendant is returned (empty without
// one), so nested "head" objects leave the outer ones' meshes hidden for good.
std::vector<platform::Ref<platform::MeshRenderer>> CollectEyes(platform::Object& student);

void ShowEyes(const std::vector<platform::Ref<platform::MeshRenderer>>& eyes, bool shown);

// Looks the character up again on the student's object, zeroes its health, runs its death and
// hides the body.
void Die(platform::Component& student, platform::Ref<BaseCharacter>& character,
         const platform::Ref<platform::SkinnedMeshRenderer>& body);

}  // namespace StudentBody
