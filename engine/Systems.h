// The table of coordinate systems: one record per system, made at run time, with
// everything that names it (sk42batch's words, column prefixes, the window's captions,
// the transcript's prefix) and everything that defines it (its ellipsoid, its shifts, its
// plane rule). The built-in table holds SK-42, SK-95, GSK-2011, PZ-90.11 and WGS 84 as
// GOST 32453-2017 links them: each system's seven parameters to PZ-90.11, so that any two
// are joined by the chain through PZ-90.11; only between SK-42 and WGS 84 do the window's
// definitions, whose shift leads straight to WGS 84, stay in force.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "PlaneKey.h"
#include "Zones.h"

// The seven parameters from SK-42 to WGS 84 of the window's definitions: GOST R
// 51794-2001 (the window's), or GOST R 51794-2008, which replaced it.
enum class TShift { Gost2001, Gost2008 };
inline constexpr std::array<TShift, 2> kShifts = {TShift::Gost2001, TShift::Gost2008};
// "gost-2001", "gost-2008": the word sk42batch takes and its outputs' metadata name.
std::string_view ShiftWord(TShift shift);

// The frame a geodetic definition's shift (+towgs84) leads to. The classic library joins
// two definitions through that frame, so two definitions are joined only when their
// shifts lead to the same one.
enum class TFrame { Wgs84, Pz9011 };

template <TFrame Frame>
class TShiftedDefinition {
  public:
    explicit TShiftedDefinition(std::string text) : text_(std::move(text)) {}
    const std::string& Text() const { return text_; }

  private:
    std::string text_;
};
using TDefinitionToWgs84 = TShiftedDefinition<TFrame::Wgs84>;
using TDefinitionToPz9011 = TShiftedDefinition<TFrame::Pz9011>;

// Two geodetic definitions that the classic library may join: both shifts lead to the
// same frame. There is no way to make one of two frames.
class TGeodeticPair {
  public:
    template <TFrame Frame>
    TGeodeticPair(const TShiftedDefinition<Frame>& from, const TShiftedDefinition<Frame>& to)
        : from_(from.Text()), to_(to.Text()), frame_(Frame) {}

    const std::string& From() const { return from_; }
    const std::string& To() const { return to_; }
    TFrame Frame() const { return frame_; }

  private:
    std::string from_, to_;
    TFrame frame_;
};

// Seven parameters as the standards write them, coordinate frame rotations: metres,
// arc-seconds, parts per million.
using TSevenParameters = std::array<double, 7>;

// A system's plane: Gauss-Kruger zones of either width, the false easting on the central
// meridian by width (the zone digits go in front), and the false northing of the
// southern hemisphere.
struct TPlaneRule {
    double centralEastingSix = GKCentralFalseEasting;
    double centralEastingThree = GKCentralFalseEasting;
    double southernNorthing = GKSouthernFalseNorthing;
    double CentralEasting(TZoneWidth width) const {
        return width == TZoneWidth::Six ? centralEastingSix : centralEastingThree;
    }
};

// What the window shows of a system, in English; the window translates them.
struct TSystemCaptions {
    std::string name;      // "SK-95", also in the header "From SK-95"
    std::string geodetic;  // "SK-95 (Geodetic)"
    std::string plane;     // "SK-95 (Gauss-Kruger)"
    std::string button;    // "From SK-95"
};

struct TSystem;

// Where a user's system was read: its file's name, which names the system in every output,
// and the file's lines that define it, as outputs show them.
struct TUserFile {
    std::string file;
    std::string definition;
};

// A user's system on one of ours, its base, whose datum it shares: its plane is a PROJ
// projection of the base's geodetic coordinates, or a key on the base's Gauss-Kruger
// plane in one zone. It has no zones of its own.
struct TLocalPlane : TUserFile {
    std::shared_ptr<const TSystem> base;
    std::string projection;  // a PROJ definition on the base's ellipsoid; empty for a key
    std::optional<TPlaneKey> key;
    int32_t zone = 0;  // of the key's base plane, with its width and hemisphere
    TZoneWidth width = TZoneWidth::Six;
    bool north = true;
    // Degrees: the projection's (+lon_0) or the key's zone's. A plane point farther from it
    // than a zone's reach (six-degree zones' for a projection) was typed with its axes
    // swapped.
    double centralMeridian = 0;
};

// A user's geodetic system: its own ellipsoid (the system's) and seven parameters from its
// geocentric coordinates to those of its base, one of ours, through which it is joined to
// every other system. Its plane is Gauss-Kruger's in the base's zones on its ellipsoid.
struct TLocalDatum : TUserFile {
    std::shared_ptr<const TSystem> base;
    TSevenParameters toBase{};  // coordinate frame rotations, as TSevenParameters are kept
};

struct TSystem {
    std::string id;         // sk42batch's word: "sk95", "pz90.11"
    std::string planeWord;  // the word of its plane, "sk95-gk"; empty without a plane
    // Another word of its plane, "<id>-gk" where planeWord is not: "sk42-gk" for "gk".
    std::string planeAlias;
    // The prefix of its columns: ASCII letters, digits and underscores only, a letter
    // first, so that GIS formats and SQL take the names as they stand ("pz9011_lat",
    // "sk95_gk6_easting"); Add makes it of the id, without the other characters, if empty.
    std::string columnWord;
    std::string transcriptName;  // the log's prefix of its points: "SK95" ("SK95: 55.75; ...")
    TSystemCaptions captions;
    std::string ellipsoid;  // PROJ terms: "+ellps=krass", "+a=6378136 +rf=298.25784"
    TSevenParameters toPz9011{};
    // The definitions whose shift leads to WGS 84, by shift: SK-42's and WGS 84's only.
    std::optional<std::array<std::string, kShifts.size()>> toWgs84;
    std::optional<TPlaneRule> plane;
    // Whether the reasons about a plane input name it ("sk95-gk zone out of range");
    // SK-42's keep the wording they had before the other systems came.
    bool planeNamedInReasons = true;
    bool inWindow = false;  // offered in the window's list of systems
    // A user's system: its only endpoint is its plane (planeWord, the file's name).
    std::shared_ptr<const TLocalPlane> local;
    // A user's geodetic system (id, the file's name) and its zoned plane ("<file>-gk").
    std::shared_ptr<const TLocalDatum> datum;
    int epsg = 0;  // the EPSG code of its geodetic system; 0 for none
};

using TSystemPtr = std::shared_ptr<const TSystem>;

// A system's geodetic coordinates or its plane: an input or an output of a conversion.
struct TEndpoint {
    TSystemPtr system;
    bool plane = false;
    // "sk95" or "sk95-gk": as sk42batch names it.
    const std::string& Word() const { return plane ? system->planeWord : system->id; }
    bool operator==(const TEndpoint& other) const {
        return system == other.system && plane == other.plane;
    }
};

// The file of a user's system, a plane or a datum; none for ours.
const TUserFile* UserFileOf(const TSystem& system);

// The system whose steps join a system to the others: a user datum's base, or itself.
const TSystem& DatumBase(const TSystem& system);

// The two geodetic definitions between which the classic library runs a user datum's own
// shift and nothing else: the datum's, whose +towgs84 is its seven parameters to the
// base (position vector), and the base's with a zero shift.
struct TDatumDefinitions {
    std::string datum, base;
};
TDatumDefinitions DatumDefinitions(const TSystem& system);

// The definition of the chain through PZ-90.11: +towgs84 is the system's shift to PZ-90.11
// (position vector).
TDefinitionToPz9011 DefinitionToPz9011(const TSystem& system);
// The definition whose shift leads to WGS 84, for SK-42 and WGS 84.
std::optional<TDefinitionToWgs84> DefinitionToWgs84(const TSystem& system, TShift shift);

// Whether the shift is a step between two systems: both (or the bases of user datums) have
// definitions towards WGS 84 (SK-42 and WGS 84) and they are two.
bool ShiftJoins(const TSystem& from, const TSystem& to);

// The definitions that join two systems: their own towards WGS 84 where both have one
// (SK-42 and WGS 84, with the shift), the chain's through PZ-90.11 for every other pair.
TGeodeticPair GeodeticPair(const TSystem& from, const TSystem& to, TShift shift);

// The geodetic definition that a system's plane is projected from: the one it uses
// towards WGS 84. The plane carries no shift, so none runs between the two.
std::string OwnDefinition(const TSystem& system, TShift shift);

// The false easting of a zone of the system's plane: the zone digits in front and the
// plane's false easting on the central meridian.
double FalseEasting(const TSystem& system, int32_t zone, TZoneWidth width);

// The Gauss-Kruger definition of a zone of the system's plane, on its ellipsoid and
// without a shift; the zone's range is not tested.
std::string PlaneDefinition(const TSystem& system, int32_t zone, TZoneWidth width, bool north);

// The prefix of the columns of the system's plane in zones of the width:
// "<column word>_gk<width>", "gsk2011_gk3", so that a file says which width its eastings
// have, which their digits cannot tell.
std::string PlaneColumnPrefix(const TSystem& system, TZoneWidth width);

// The PROJ pipeline that a pair through PZ-90.11 runs, as the transcript shows it:
// radians in and out, geocentric on the first ellipsoid, the first system's shift, the
// second's backwards, geodetic on the second ellipsoid.
std::string ChainPipeline(const TSystem& from, const TSystem& to);

// The steps of a PROJ pipeline (" +step ...", radians and metres) that the classic library
// runs between two of the definitions it is handed: the inverse projection of a plane, the
// shifts of two geodetic definitions through their frame (none where a shift is zero or
// one side has none), the projection of a plane. For a pair through PZ-90.11 they are
// ChainPipeline's.
std::string DefinitionSteps(const std::string& from, const std::string& to);

// The +towgs84 of a system's shift to WGS 84 as one seven-parameter shift: its
// parameters to PZ-90.11 less WGS 84's, which the chain through PZ-90.11 is to first
// order; how closely it reproduces the chain is for the caller to measure.
std::string ShiftThroughPz9011(const TSystem& system);

// Systems by their words. Adding a system is adding a record; its words must be new.
class TSystemTable {
  public:
    // Throws std::invalid_argument when a word of the record (or its column word) is
    // already taken, empty, or a column word no GIS format takes.
    void Add(TSystem system);
    const std::vector<TSystemPtr>& All() const { return systems_; }
    // The system or plane a word names; none for an unknown word.
    std::optional<TEndpoint> Find(std::string_view word) const;
    // The system whose id is this; throws std::out_of_range when there is none.
    TSystemPtr At(std::string_view id) const;

  private:
    std::vector<TSystemPtr> systems_;
};

// The built-in table: SK-42, SK-95, GSK-2011, PZ-90.11, WGS 84, in the order help and the
// window list them.
const TSystemTable& BuiltInSystems();
// "wgs84": the system of the WGS 84 columns that every output has, and of GPX files.
inline constexpr std::string_view kWgs84Id = "wgs84";
inline constexpr std::string_view kSk42Id = "sk42";
