// One source for every fixture plug-in of the plug-in manager's tests. The
// build picks the variant and gives each its own metadata file:
//   FIXTURE_PROFILE     the object implements ICommunication instead of IDevice
//   FIXTURE_UNRESOLVED  the library needs a symbol nothing defines, so it cannot load
//   FIXTURE_PLAIN       an ordinary shared library without plug-in metadata

#if defined(FIXTURE_PLAIN)

extern "C" int fixture_plain_answer()
{
    return 42;
}

#else

#include "nulldevice.h"

#include <interfaces/icommunication.h>

#include <QObject>

#if defined(FIXTURE_UNRESOLVED)
// Data references are bound when the library is opened, so opening fails.
extern int fixture_symbol_defined_nowhere;
#endif

#if defined(FIXTURE_PROFILE)

class FixtureProfile : public QObject, public ICommunication
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ICommunication_iid FILE "fixture_metadata.json")
    Q_INTERFACES(ICommunication)

public:
    std::map<int, std::string> getChannelList(long &err) override { err = 0; return {}; }
    std::map<int, std::string> getChannelDetails(int, long &err) override { err = 0; return {}; }
    bool connect(int, long &) override { return false; }
    bool load() override { return false; }
    bool send(LIN_FRAME_t &, long &, int) override { return false; }
    bool receive(LIN_FRAME_t &, long &, int) override { return false; }
    bool sendreceive(LIN_FRAME_t &, LIN_FRAME_t &, long &, int) override { return false; }
    bool sendreceive(std::vector<unsigned char> *, unsigned short, std::vector<unsigned char> *,
                     unsigned short, unsigned int) override { return false; }
    bool unload(long &) override { return false; }
    bool disconnect(long &) override { return false; }
};

#else

class FixtureDevice : public QObject, public NullDevice
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID IDevice_iid FILE "fixture_metadata.json")
    Q_INTERFACES(IDevice)

public:
    FixtureDevice()
    {
        qobject = this;
#if defined(FIXTURE_UNRESOLVED)
        alternator_count = static_cast<uint8_t>(fixture_symbol_defined_nowhere);
#endif
    }
};

#endif

#include "fixtureplugin.moc"

#endif
