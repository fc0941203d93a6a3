// CeilingSurface: tags a ceiling. The area manager takes away the first one still shown when the
// hero enters its area; level scripts hide and show ceilings by object name.
#pragma once

#include "platform/core/TypeInfo.h"

class CeilingSurface final : public platform::Component {
public:
    static void Describe(platform::TypeInfo<CeilingSurface>& t) { t.Summary("Tags a ceiling."); }
};
