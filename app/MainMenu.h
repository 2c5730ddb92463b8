#pragma once

class TForm_Main;

// Puts the main window's menu in its menu bar, and fills the window's members
// that name the menus and items.
void buildMainMenu(TForm_Main& form);
