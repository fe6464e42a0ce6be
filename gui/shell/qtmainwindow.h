#ifndef QTMAINWINDOW_H
#define QTMAINWINDOW_H

#include <QMainWindow>

// The program's only top-level window; empty for now.
class QtMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit QtMainWindow(QWidget *parent = nullptr);
};

#endif // QTMAINWINDOW_H
