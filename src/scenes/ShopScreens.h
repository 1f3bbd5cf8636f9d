#pragma once

namespace loopvard::scenes {

// The scene's shop: the root "Shop&CustomMenus" with its own canvas, the
// store and customisation menus and, in the main menu, the buttons that open
// them.
void BuildShop(bool inMainMenu);

}  // namespace loopvard::scenes
