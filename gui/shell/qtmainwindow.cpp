#include "shell/qtmainwindow.h"

QtMainWindow::QtMainWindow(QWidget *parent)
    : QMainWindow(parent)
{
}
