#ifndef QTTERMS_H
#define QTTERMS_H

#include <QDialog>

namespace Ui {
class QtTerms;
}

// The texts that ship with the program: the maker's licence agreement and
// disclaimer, the LGPL v3 under which the Qt libraries are used, and the
// open-source notice. The agreement can be saved to a file as it ships.
class QtTerms : public QDialog
{
    Q_OBJECT

public:
    explicit QtTerms(QWidget *parent = nullptr);
    ~QtTerms() override;

private slots:
    // Saves the agreement resource byte for byte, never the text of the view.
    void on_pushSaveAs_clicked();

private:
    void loadTexts();

    Ui::QtTerms *ui;
};

#endif // QTTERMS_H
