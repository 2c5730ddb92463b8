#pragma once

#include <QDialog>

// Created at start-up with the other windows and kept to the end; its
// controls come with the work on this window.
class TForm_IOOptions : public QDialog {
    Q_OBJECT
public:
    explicit TForm_IOOptions(QWidget* parent = nullptr);
};

extern TForm_IOOptions* Form_IOOptions;
