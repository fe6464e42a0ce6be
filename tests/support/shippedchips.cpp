/*
 * Holds the one table of shipped device plug-ins and their emulated chips. Per-chip functions fill
 * PluginExpectation and EmulatedChip by aggregate initialization, so each value's meaning follows
 * the member order in the header. shippedChips builds the table once on its first call,
 * shippedChip looks an entry up by plug-in file name, and requireShippedChip stops the test when
 * there is none. Fields are listed lowest bit first, and in every row here their widths add up
 * exactly to the chip's row bits.
 */
#include "shippedchips.h"

namespace {

// Configuration texts shared by KVR2730, KVR2745 and KVR2760.
const QStringList kLettered{"A", "B"};
// %1 takes the version the file reports; kvr2760Plugin fills it with "2.0".
const QString kVersionError = QStringLiteral(
    "The file is not an EEPROM Memory Map version 1.0 or 1.5 file, but version %1 file!");

// KVR2730 and KVR2745 share one EEPROM map.
QVector<ExpectedRow> kvr2730Rows()
{
    // The widths fill each row exactly: row 0x00 ends with LRCDIS at 14 + 2 = 16 bits, the rowBits
    // of KVR2730 and KVR2745.
    return {
        {0x00, {{"PP[2:0]", 0, 3}, {"VSET[2:0]", 3, 3}, {"ALT", 6, 1}, {"CFG", 7, 1},
                {"LRCFT[1:0]", 8, 2}, {"X", 10, 1}, {"LRCRT[2:0]", 11, 3}, {"LRCDIS[1:0]", 14, 2}}},
        {0x01, {{"EOFF", 0, 1}, {"X", 1, 1}, {"OTEXC", 2, 1}, {"CSHT", 3, 1}, {"LEO[1:0]", 4, 2},
                {"SSS[1:0]", 6, 2}, {"HTG[2:0]", 8, 3}, {"THT[2:0]", 11, 3}, {"CLIM[1:0]", 14, 2}}},
        {0x02, {{"SUPP[2:0]", 0, 3}, {"CLASS[4:0]", 3, 5}, {"DC_EWMA_K[1:0]", 8, 2},
                {"DC_EWMA_MODE[1:0]", 10, 2}, {"PULLD_33K_DIS", 12, 1},
                {"KI_KP_SWITCHING_ON", 13, 1}, {"LRCBZ_0_SEL", 14, 1}, {"X", 15, 1}}},
        {0x03, {{"IEXC100[1:0]", 0, 2}, {"PEXCDC[2:0]", 2, 3}, {"CTSADJ[2:0]", 5, 3},
                {"T_PSB_ON_MAX[1:0]", 8, 2}, {"SPCHG_EN", 10, 1}, {"SPCHG_CFG[1:0]", 11, 2},
                {"RPARA_SEL[1:0]", 13, 2}, {"LOCK_EN", 15, 1}}},
    };
}

QVector<ExpectedDecodings> kvr2730Decodings()
{
    // Texts are indexed by field value: ALT is one bit wide, so it has two texts, and value 1
    // reads "Alternator 2". Empty descriptions leave the tool tips unchecked.
    return {{"CFG", {"VDA-A", "VDA-B"}, ""},
            {"ALT", {"Alternator 1", "Alternator 2"}, ""},
            {"LOCK_EN", {"NVM Lock disabled", "NVM Lock enabled"}, ""}};
}

// Frames of the LIN descriptions of KVR2730 and KVR2760, per alternator.
const QVector<QVector<int>> kVdaFrameIds{{0xE9, 0x11, 0x92, 0x55}, {0x6A, 0xD3, 0x14, 0xD6}};

// Named value for the fourth member of ExpectedField, cached, which otherwise defaults to true.
const bool kNotCached = false;

PluginExpectation kvr2730Plugin()
{
    // Values follow the PluginExpectation member order. Each alternator's RX and TX identifiers in
    // ids are the first and last of its kVdaFrameIds entry, the frames RX and TX3. The empty
    // makerAccessError means the maker-access description is handed out.
    return {"pluginKVR2730", "CPluginKvr2730", "KVR2730", "KVR2730 LIN-VDA",
            "KVR2730 mappings and sequences", "k3301", "B12", kLettered,
            {{0xE9, 0x55}, {0x6A, 0xD6}}, false, "EEPROMContent", kvr2730Rows(),
            kvr2730Decodings(), "", kVdaFrameIds};
}

PluginExpectation kvr2745Plugin()
{
    // Shares the KVR2730 rows and decodings but has identifiers of its own; again ids hold the
    // first and last of each alternator's four frame identifiers.
    return {"pluginKVR2745", "CPluginKvr2745", "KVR2745", "KVR2745 LIN-WTS",
            "KVR2745 mappings and sequences", "k3303", "A11", kLettered,
            {{0x20, 0xD8}, {0x6A, 0xD6}}, false, "EEPROMContent", kvr2730Rows(),
            kvr2730Decodings(), "", {{0x20, 0x55, 0x61, 0xD8}, {0x6A, 0xD3, 0x11, 0xD6}}};
}

PluginExpectation kvr2745_2Plugin()
{
    // These rows are 18 bits wide, with fields reaching positions 16 and 17; row 0x00, for
    // example, ends with CFG at 16 + 2 = 18. Fields given kNotCached are expected not to be
    // cached.
    const QVector<ExpectedRow> rows{
        {0x00, {{"RX", 0, 6}, {"ALT", 6, 1}, {"LIN", 7, 1}, {"TX1[5:0]", 8, 6},
                {"FPARA_SEL[1:0]", 14, 2}, {"CFG", 16, 2}}},
        {0x01, {{"TX2[5:0]", 0, 6}, {"LRC_BZ_0_SEL", 6, 1}, {"Reserved", 7, 1, kNotCached},
                {"TX3[5:0]", 8, 6}, {"LEOLRC", 14, 1}, {"AFID_EN/3Ddis", 15, 1}, {"EOFF", 16, 1},
                {"Reserved", 17, 1, kNotCached}}},
        {0x02, {{"SUPP[2:0]", 0, 3}, {"CLASS[4:0]", 3, 5}, {"DC_EWMA_MODE", 8, 1},
                {"DC_EWMA_K", 9, 2}, {"RMS_report", 11, 1}, {"MC_EWMA_K", 12, 2},
                {"MV_EWMA_K", 14, 2}, {"PP", 16, 2}}},
        {0x03, {{"Reserved", 0, 2, kNotCached}, {"HEO_ANen", 2, 1}, {"LRCRT[2:0]", 3, 3},
                {"Reserved", 6, 1, kNotCached}, {"LEOTIMERdis", 7, 1},
                {"Reserved", 8, 1, kNotCached}, {"Reserved", 9, 1, kNotCached},
                {"VSET_report", 10, 1}, {"PREEXC_27HZ5_DIS", 11, 1}, {"PEXCDC[2:0]", 12, 3},
                {"LRCBZ", 15, 1}, {"SSS[1:0]", 16, 2}}},
        {0x04, {{"LEO[2:0]", 0, 3}, {"LEO_ERR_EN", 3, 1}, {"T_EL_ERR", 4, 1}, {"HEO_ERR_EN", 5, 1},
                {"FROT_SEL[1:0]", 6, 2}, {"THT[2:0]", 8, 3}, {"HTG[2:0]", 11, 3}, {"OC[1:0]", 14, 2},
                {"T_PSB_ON[1:0]", 16, 2}}},
        {0x05, {{"FEXLIM_PCLIM1", 0, 3}, {"FEXLIM_EN", 3, 1}, {"FEXLIM_PCLIM2", 4, 3},
                {"Reserved", 7, 1, kNotCached}, {"Reserved", 8, 8, kNotCached},
                {"Reserved", 16, 2, kNotCached}}},
        {0x06, {{"LRCRT_1s", 0, 1}, {"VSET[2:0]", 1, 3}, {"DC_EWMA_mode_DC0", 4, 1},
                {"Reserved", 5, 3, kNotCached}, {"Reserved", 8, 1, kNotCached},
                {"Reserved", 9, 2, kNotCached}, {"CSHT", 11, 1}, {"IEXC100[1:0])", 12, 2},
                {"LRCFT[1:0])", 14, 2}, {"Reserved", 16, 1}, {"Reserved", 17, 1, kNotCached}}},
        {0x07, {{"Speed_TH[2:0]", 0, 3, kNotCached}, {"LRCDIS[1:0]", 3, 2},
                {"Reserved", 5, 3, kNotCached}, {"LOW_HEO[1:0]", 8, 2}, {"KiKp[1:0]", 10, 2},
                {"VoKiKp_Low_HEO_speed", 12, 1}, {"VoKiKp[2:0]", 13, 3},
                {"Reserved", 16, 1, kNotCached}, {"LOCK_EN", 17, 1}}},
    };
    // CFG is two bits wide, so it has four texts, for values 0 to 3, as many as the configurations
    // this plug-in lists.
    const QVector<ExpectedDecodings> decodings{
        {"CFG", {"VDA-A", "VDA-B", "OEM1", "OEM2"}, ""},
        {"ALT", {"Alternator 1 (NAD=46H)", "Alternator 2 (NAD=47H)"}, ""},
        {"LOCK_EN", {"NVM Lock disabled", "NVM Lock enabled"}, ""},
        {"LIN", {"LIN 2.1", "LIN 1.3"}, ""}};
    // Uses the enhanced checksum; frameIds is empty because this plug-in carries no LIN frame
    // descriptions.
    return {"pluginKVR2745_2", "CPluginKVR2745_2", "KVR2745-2", "KVR2745-2 LIN2.1",
            "KVR2745-2 mappings and sequences", "k3404", "A11", {"VDAA", "VDAB", "OEM1", "OEM2"},
            {{0xE9, 0x55}, {0x6A, 0xD6}}, true, "EEPROMContent", rows, decodings, "", {}};
}

PluginExpectation kvr2760Plugin()
{
    // Two 8-bit sections per row; positions are given within the row.
    const QVector<ExpectedRow> rows{
        {0, {{"NVM-PP", 0, 2}, {"NVM-AFIDen", 2, 1}, {"NVM-VSET", 3, 3}, {"NVM-ALT", 6, 1},
             {"NVM-CFG", 7, 1}, {"NVM-LRCFT", 8, 2}, {"NVM-LRCAPCen", 10, 1}, {"NVM-LRCRT", 11, 3},
             {"NVM-LRCDIS", 14, 2}}},
        {1, {{"NVM-EOFF", 0, 1}, {"NVM-OVERRen", 1, 1}, {"NVM-OTEXC", 2, 1}, {"NVM-CSHT", 3, 1},
             {"NVM-LEO", 4, 2}, {"NVM-SSS", 6, 2}, {"NVM-HTG", 8, 3}, {"NVM-THT", 11, 3},
             {"NVM-OCLIM", 14, 2}}},
        {2, {{"NVM-SUPP", 0, 3}, {"NVM-CLASS", 3, 5}, {"NVM-DC_EWMA_K", 8, 2},
             {"NVM-DC_EWMA_MODE", 10, 2}, {"NVM-PD_33K", 12, 1}, {"NVM-KK_SW", 13, 1},
             {"NVM-LRCBZ_SEL", 14, 1}, {"reserved", 15, 1}}},
        {3, {{"NVM-IEXC100", 0, 2}, {"NVM-PEXCDC", 2, 3}, {"NVM-CTSADJ", 5, 3},
             {"NVM-PSB_ON_T", 8, 2}, {"NVM-SPCHGen", 10, 1}, {"NVM-SPCHG_CFG", 11, 2},
             {"NVM-FPARA", 13, 2}, {"NVM-LOCK", 15, 1}}},
    };
    // These decodings give descriptions, so the fields' tool tips are checked as well.
    const QVector<ExpectedDecodings> decodings{
        {"NVM-CFG", {"VDA-A", "VDA-B"}, "LIN frame variant"},
        {"NVM-ALT", {"Alternator 1", "Alternator 2"}, "Alternator number"},
        {"NVM-LOCK", {"NVM Lock disabled", "NVM Lock enabled"}, "Enable NVM Lock"}};
    // The plain description's root is "HSFRFILE", and maker access is refused with kVersionError
    // filled in, ending "... but version 2.0 file!".
    return {"pluginKVR2760", "CPluginKvr2760", "KVR2760", "KVR2760 LIN2.1",
            "KVR2760 mappings and sequences", "k3302", "B11", kLettered,
            {{0xE9, 0x55}, {0x6A, 0xD6}}, true, "HSFRFILE", rows, decodings,
            kVersionError.arg("2.0"), kVdaFrameIds};
}

// Shared by the three 16-bit chips as lowVoltageWhileProgramming and neverReady.
const QString kLowVoltage = QStringLiteral("Programming voltage too low.\n[Condition VBA > 30V required.]");
const QString kBusyTimeout = QStringLiteral("Wait for busy=0 timeout.");

// Fields: emulator chip, row bits, detects, whole rows, low voltage at entry,
// low voltage while programming, never ready, console image, console dump.
EmulatedChip kvr2730Chip()
{
    // rowMask() is (1 << 16) - 1 = 0xFFFF here, so every four-digit image and dump value fits.
    return {"KVR2730", 16, true, false, false, kLowVoltage, kBusyTimeout,
            {0x1234, 0x5678, 0x9ABC, 0xDEF0}, {0x0102, 0x0304, 0x0506, 0x0708}};
}

EmulatedChip kvr2745Chip()
{
    return {"KVR2745", 16, true, false, false, kLowVoltage, kBusyTimeout,
            {0x4321, 0x8765, 0xCBA9, 0x0FED}, {0x1111, 0x2222, 0x3333, 0x4444}};
}

// The row write fails on the answer's low-voltage flag, but this chip's ready
// wait has no traffic and no message: the verification of the unwritten row
// is what ends the transfer.
EmulatedChip kvr2745_2Chip()
{
    // With rowBits 18, rowMask() is 0x3FFFF, which is also the largest image value. detects is
    // false, so automatic loading takes alternator 1, and wholeRows is true.
    return {"KVR2745_2", 18, false, true, true,
            "EEPROM verification error (found at address #1)",
            "EEPROM write error (failed at row/byte: 1/0, 1/1, 1/2)",
            {0x2ABCD, 0x1FFFF, 0x00001, 0x30000, 0x12345, 0x00000, 0x3FFFF, 0x0F0F0},
            {0x10203, 0x20304, 0x30405, 0x00506, 0x00607, 0x00708, 0x00809, 0x3A0B0}};
}

EmulatedChip kvr2760Chip()
{
    // Same settings as KVR2730 except reportsLowVoltageAtEntry, so entry fails with the
    // eepromLowVoltage report.
    return {"KVR2760", 16, true, false, true, kLowVoltage, kBusyTimeout,
            {0xA5A5, 0x5A5A, 0x00FF, 0xFF00}, {0x1357, 0x2468, 0x9BDF, 0xACE0}};
}

} // namespace

const QList<ShippedChip> &shippedChips()
{
    // A function-local static, built once on first use; shippedChip hands out pointers into it,
    // which stay valid until the program ends.
    static const QList<ShippedChip> table{
        {kvr2730Plugin(), kvr2730Chip()},
        {kvr2745Plugin(), kvr2745Chip()},
        {kvr2745_2Plugin(), kvr2745_2Chip()},
        {kvr2760Plugin(), kvr2760Chip()},
    };
    return table;
}

const ShippedChip *shippedChip(const QString &file)
{
    for (const ShippedChip &chip : shippedChips()) {
        // Exact match on the bare name: "pluginKVR2745" finds only its own entry, not
        // "pluginKVR2745_2"; the first match is returned.
        if (chip.plugin.file == file)
            return &chip;
    }
    return nullptr;
}

const ShippedChip &requireShippedChip(const QString &file)
{
    const ShippedChip *chip = shippedChip(file);
    if (!chip)
        qFatal("%s is built but has no entry in the table of shipped chips", qPrintable(file));
    return *chip;
}
