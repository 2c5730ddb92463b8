#pragma once

#include <QDialog>

// Created at start-up with the other windows and kept to the end; its
// controls come with the work on this window.
class TForm_Filters : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Filters(QWidget* parent = nullptr);
};

extern TForm_Filters* Form_Filters;
