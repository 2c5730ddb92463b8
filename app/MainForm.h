#pragma once

class QWidget;
class TForm_Main;
struct MainLayout;

// Makes the main window's groups, labels, value panels, lamps and status
// strip in `client`, at the places `layout` gives them, and fills the
// window's members that name them.
void buildMainForm(TForm_Main& form, QWidget* client, const MainLayout& layout);
