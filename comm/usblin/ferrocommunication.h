#ifndef FERROCOMMUNICATION_H
#define FERROCOMMUNICATION_H

#include "cuart.h"
#include "interfaces/icommunication.h"
#include "linmaster.h"
#include "profileservices.h"

#include <QObject>

#include <memory>

class AdapterDriver;

// The USB-LIN communication profile: LIN frames through the USB-LIN adapter.
// One object serves every device plug-in, so all of them drive one adapter
// handle; callers must never use it from two threads at once.
class Ferrocommunication : public QObject, public ICommunication
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ICommunication_iid FILE "ferrocomm.json")
    Q_INTERFACES(ICommunication)

public:
    // Reads the plug-in's own metadata; touches neither the adapter nor the settings.
    Ferrocommunication();
    ~Ferrocommunication() override;

    std::map<int, std::string> getChannelList(long &err) override;
    std::map<int, std::string> getChannelDetails(int channel, long &err) override;
    bool connect(int channel, long &err) override;
    bool load() override;
    bool send(LIN_FRAME_t &frame, long &err, int mode) override;
    bool receive(LIN_FRAME_t &frame, long &err, int mode) override;
    bool sendreceive(LIN_FRAME_t &tx, LIN_FRAME_t &rx, long &err, int mode) override;
    // This profile does not move whole images: always false, nothing touched.
    bool sendreceive(std::vector<unsigned char> *tx, unsigned short txLength,
                     std::vector<unsigned char> *rx, unsigned short rxLength,
                     unsigned int timeout) override;
    // Clears `loaded`; the adapter stays open.
    bool unload(long &err) override;
    // Closes the adapter; err 2 when that fails.
    bool disconnect(long &err) override;

    // The break alone; false when one of its adapter calls failed.
    bool synch(unsigned short baud);
    bool sendLIN(LIN_FRAME_t &frame, long &err);
    bool receiveLIN(LIN_FRAME_t &frame, long &err);
    bool sendSleep();

    // Where waits and diagnostic lines go.
    ProfileServices &services();

private:
    void readOwnMetadata();
    // Closes the adapter when connect() refuses it after opening.
    bool refuse(long &err);

    std::unique_ptr<AdapterDriver> driver_;
    ProfileServices services_;
    CUART uart_;
    LinMaster master_;
};

#endif // FERROCOMMUNICATION_H
