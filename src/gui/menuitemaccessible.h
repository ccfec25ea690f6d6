#pragma once

namespace zev {

// Menu items are named for a screen reader by their caption without its keyboard letter: Qt
// speaks "读频(&R)" as "读频(R)", the letter a person who sees the underline needs and a listener
// hears as noise (Orca names the access key on its own). Installed once, before menus are shown.
void nameMenuItemsWithoutAccessKeys();

} // namespace zev
