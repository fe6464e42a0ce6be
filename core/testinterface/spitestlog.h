#ifndef SPITESTLOG_H
#define SPITESTLOG_H

#include <QFile>
#include <QString>

// The test log of the SPI batch: a CSV file that starts with the header
// "Time;Type;SPI Send;SPI Receive". It stays open until another log is started
// or the object is destroyed.
class SpiTestLog
{
public:
    // Closes the current log, then creates `fileName` afresh and writes the
    // header. On failure no log is open and errorString() says why.
    bool start(const QString &fileName);
    bool isOpen() const { return file_.isOpen(); }
    QString fileName() const { return file_.fileName(); }
    QString errorString() const { return error_; }

private:
    QFile file_;
    QString error_;
};

#endif // SPITESTLOG_H
