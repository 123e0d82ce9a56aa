#pragma once
// The whole toolkit layer.

#include "platform/ui/ActionBar.h"
#include "platform/ui/Artwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonSkins.h"
#include "platform/ui/Collection.h"
#include "platform/ui/Component.h"
#include "platform/ui/Density.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Group.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutManager.h"
#include "platform/ui/Line.h"
#include "platform/ui/List.h"
#include "platform/ui/Render.h"
#include "platform/ui/Scroller.h"
#include "platform/ui/Skin.h"
#include "platform/ui/Spinner.h"
#include "platform/ui/Style.h"
#include "platform/ui/StyleSheet.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInputs.h"

namespace fm::ui {
// Registers the layer's default skins and style defaults. Runs by itself the first time the
// style manager is used; calling it again does nothing.
void installDefaults();
}  // namespace fm::ui
