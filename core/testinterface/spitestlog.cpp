/*
 * Opens the SPI test log afresh and writes its header.
 */
#include "testinterface/spitestlog.h"

namespace {

const QByteArray kHeader = QByteArrayLiteral("Time;Type;SPI Send;SPI Receive\n");

} // namespace

bool SpiTestLog::start(const QString &fileName)
{
    file_.close();
    file_.setFileName(fileName);
    if (file_.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate)) {
        // The header must be written in full and flushed; otherwise the file is closed so isOpen()
        // reports false.
        if (file_.write(kHeader) == kHeader.size() && file_.flush())
            return true;
        error_ = file_.errorString();
        file_.close();
        return false;
    }
    error_ = file_.errorString();
    return false;
}
