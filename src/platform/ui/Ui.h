#pragma once
// The whole toolkit layer.

#include "ActionBar.h"
#include "Artwork.h"
#include "Button.h"
#include "ButtonSkins.h"
#include "Collection.h"
#include "Component.h"
#include "Density.h"
#include "Graphics.h"
#include "Group.h"
#include "Image.h"
#include "Label.h"
#include "LayoutManager.h"
#include "Line.h"
#include "List.h"
#include "Render.h"
#include "Scroller.h"
#include "Skin.h"
#include "Spinner.h"
#include "Style.h"
#include "StyleSheet.h"
#include "TabBar.h"
#include "TextField.h"
#include "TextInputs.h"

namespace fm::ui {
// Registers the layer's default skins and style defaults. Runs by itself the first time the
// style manager is used; calling it again does nothing.
void installDefaults();
}  // namespace fm::ui
