#ifndef QTABOUT_H
#define QTABOUT_H

#include <QDialog>

namespace Ui {
class QtAbout;
}

// The about box: the application's name and build, the support contact and
// the maker's address, the loaded device plug-ins and communication profiles
// as their files describe themselves, and the change log. Filled once, when
// it is built.
class QtAbout : public QDialog
{
    Q_OBJECT

public:
    explicit QtAbout(QWidget *parent = nullptr);
    ~QtAbout() override;

private:
    void fillContact();
    void fillPluginTables();
    void fillChangelog();

    Ui::QtAbout *ui;
};

#endif // QTABOUT_H
