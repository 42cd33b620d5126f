// The one point converter of the window and sk42batch: a point of one system, geodetic
// or in its plane, to every output of a conversion, with the zone rules of planes. Each
// output's value comes from the input's geodetic point (through the definitions that
// join the two systems) and, for a plane, from its own geodetic point in the zone of the
// point or the one chosen. Every step it runs is reported to a listener before and after
// it runs, with the definitions it uses, so that the window writes its transcript from
// what ran. One converter per thread: it keeps its transformations for all its points.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "Proj4.h"
#include "Reasons.h"
#include "Systems.h"

// What to convert, and to what.
struct TConversion {
    TEndpoint from;
    std::vector<TEndpoint> to;  // the outputs, in the order their steps run
    // A geodetic input: the zone of every plane output instead of the point's own. A plane
    // input: the zone of its points, whose eastings carry these zone digits or none.
    std::optional<int32_t> zone;
    TZoneWidth width = TZoneWidth::Six;
    bool south = false;  // a plane input lies south of the equator
    TShift shift = TShift::Gost2001;
    // Whether the reasons about an output name it ("sk95-gk: outside zone 7").
    bool namesOutputs = true;
    // The input's heights are above the EGM96 geoid (an approximation of normal heights),
    // not above its system's ellipsoid; each point's normal height is given back too.
    bool normalHeights = false;
};

// A point in one output: its geodetic coordinates in degrees and, for a plane, its plane
// point in metres (the easting with its zone digits), zone and hemisphere; where the input
// had a height, its height above the system's ellipsoid in metres (a plane's is its
// geodetic point's). Each value is empty until a step gave it.
struct TSystemPoint {
    std::optional<double> lat, lon, easting, northing, height;
    std::optional<int32_t> zone;
    std::optional<bool> north;
    // Every value empty. Only the values' flags are written: building an empty point
    // anew zeroes all of its bytes, a string store that costs more than the conversion's
    // own arithmetic for each point converted.
    void Clear() {
        lat.reset(), lon.reset(), easting.reset(), northing.reset(), height.reset();
        zone.reset(), north.reset();
    }
};

// What one point gave: a value for each output, in the conversion's order, and the first
// reason a step failed for.
struct TConvertedValues {
    std::vector<TSystemPoint> outputs;
    // With normal heights: the point's height above the EGM96 geoid, from its WGS84 output.
    std::optional<double> normalHeight;
    TReason reason;
    bool Failed() const { return reason.Failed(); }
    // Empty values for that many outputs and no reason, the room kept. The points are
    // cleared where they stand rather than copied from an empty one: for every point
    // converted, a copy's loads waited on the stores that had just built its source.
    void Reset(std::size_t outputCount) {
        outputs.resize(outputCount);
        for (TSystemPoint& point : outputs) point.Clear();
        normalHeight.reset();
        reason.Clear();
    }
};

// A converted point as the window shows it: geodetic degrees in its system, and the zone
// (of the width) and hemisphere of the plane it was shown in.
struct TConvertedPoint {
    TSystemPtr system = BuiltInSystems().At(kSk42Id);
    TZoneWidth width = TZoneWidth::Six;
    double lat = 0, lon = 0;
    int32_t zone = 0;
    bool north = true;
};

// One step of a conversion: between two endpoints, with the definitions it hands the
// projection library and, for a pair joined through PZ-90.11, the pipeline that runs.
struct TStep {
    const TEndpoint& from;
    const TEndpoint& to;
    const std::string& fromDefinition;
    const std::string& toDefinition;
    const std::string* pipeline;  // null unless joined through PZ-90.11
};

class TStepListener {
  public:
    virtual ~TStepListener() = default;
    // Before the step runs (and before the projection library is first loaded).
    virtual void BeforeStep(const TStep& step) = 0;
    // After it ran: the point it gave, or why not (reason.Failed()).
    virtual void AfterStep(const TStep& step, const TSystemPoint& point, const TReason& reason) = 0;
};

// The heights a point can have, metres: from below the deepest sea floor (11 km) to the
// edge of space (100 km). A number outside them is no height but another number in its
// place (a northing, a height in millimetres), which would move the point.
inline constexpr double kLowestHeight = -12000, kHighestHeight = 100000;
inline bool HeightInRange(double height) {
    return height >= kLowestHeight && height <= kHighestHeight;
}

class TPointConverter {
  public:
    explicit TPointConverter(TConversion conversion);
    ~TPointConverter();
    TPointConverter(const TPointConverter&) = delete;
    TPointConverter& operator=(const TPointConverter&) = delete;

    const TConversion& Conversion() const { return conversion_; }

    // A geodetic input point, degrees, or a plane input point, metres (the easting with or
    // without zone digits), and its height in metres where it has one (above its system's
    // ellipsoid, or the geoid with normalHeights); the values and any failure go to
    // values, whose outputs are reset. Without a height no output has one; a height that
    // is not HeightInRange fails the point. A missing projection library throws EOSError.
    void FromGeodetic(double lon, double lat, std::optional<double> height,
                      TConvertedValues& values, TStepListener* listener = nullptr);
    void FromPlane(double easting, double northing, std::optional<double> height,
                   TConvertedValues& values, TStepListener* listener = nullptr);
    void FromGeodetic(double lon, double lat, TConvertedValues& values,
                      TStepListener* listener = nullptr) {
        FromGeodetic(lon, lat, std::nullopt, values, listener);
    }
    void FromPlane(double easting, double northing, TConvertedValues& values,
                   TStepListener* listener = nullptr) {
        FromPlane(easting, northing, std::nullopt, values, listener);
    }

    // The zone of a plane input's easting, by its zone digits: a zone the conversion names
    // must match them, and an easting without them (not below 0) is read in it and gets
    // them. False, with the reason, for an easting of no zone of the width or of another.
    bool ResolvePlaneZone(double& easting, int32_t& zone, TReason& reason) const;

  private:
    struct TLink;
    struct TLeg;
    void Start(TStepListener* listener, TConvertedValues& values);
    const std::vector<TLeg>& Route(const TSystemPtr& to);
    bool RunRoute(const std::vector<TLeg>& route, const TSystemPoint& input, TSystemPoint& point,
                  TConvertedValues& values);
    const TEndpoint& GeodeticEndpoint(const TSystemPtr& system);
    TLink& PairLink(const TSystem& from, const TSystem& to);
    TLink& DatumLink(const TSystem& system, bool toBase);
    static std::unique_ptr<TLink> PlaneStep(std::string geodetic, std::string plane, bool toPlane);
    TLink& PlaneLink(const TSystem& system, bool toPlane, int32_t zone, bool north);
    TLink& GeoidLink(bool toGeoid);
    bool Run(TLink& link, double& x, double& y, TReason& reason, double* height = nullptr);
    bool EllipsoidalHeight(TSystemPoint& input, TConvertedValues& values);
    void NormalHeight(TConvertedValues& values);
    TReason PlacedInZone(int32_t zone, bool north, double easting, double northing, double lon,
                         double lat);
    TReason BeyondZone(int32_t zone, bool north, double easting, double northing);
    void ShowInput(const TSystemPoint& input, TConvertedValues& values) const;
    void ToOutputs(const TSystemPoint& typed, TConvertedValues& values);
    void ToEachOutput(const TSystemPoint& input, TConvertedValues& values);
    void ToPlane(std::size_t output, TSystemPoint& point, TConvertedValues& values);
    void FromLocalPlane(const TSystemPoint& input, TConvertedValues& values);
    TReason WithinLocalReach(const TLocalPlane& local, double lon) const;
    void ToLocalPlane(std::size_t output, TSystemPoint& point, TConvertedValues& values);
    bool RunKey(const TSystem& system, bool forward, double& x, double& y, TReason& reason) const;
    TLink& LocalLink(const TSystem& system, bool toPlane);
    void Fail(TConvertedValues& values, TReason reason, std::size_t output) const;
    TReason PlaneInputReason(TReasonCode code, std::vector<std::string> arguments) const;

    TConversion conversion_;
    TStepListener* listener_ = nullptr;
    // The endpoints that steps name, kept so that a step copies none: the input's
    // geodetic and plane forms, and each output's geodetic form.
    TEndpoint fromGeodetic_, fromPlane_;
    std::vector<TEndpoint> outputGeodetic_;
    // The input point, cleared for each point rather than made anew (see TSystemPoint).
    TSystemPoint given_;
    // An earlier output of the same system, whose geodetic point a later one takes.
    std::vector<std::optional<std::size_t>> sameSystemAs_;
    // Between two systems' geodetic points, and between a user datum's and its base's.
    std::map<std::pair<const TSystem*, const TSystem*>, std::unique_ptr<TLink>> pairs_;
    std::map<std::pair<const TSystem*, bool>, std::unique_ptr<TLink>> datums_;
    // Per output system, the legs from the input's system to it: a user datum's own shift
    // to its base first and back from the output's base last, the pair of the two
    // (bases) between; with the geodetic endpoints the legs name.
    std::map<const TSystem*, std::vector<TLeg>> routes_;
    std::map<const TSystem*, TEndpoint> geodeticEndpoints_;
    std::vector<const std::vector<TLeg>*> towards_;  // per output, its route
    TSystemPoint legPoint_;                          // a route's point before its last leg
    // With normal heights: WGS 84 to its heights above the geoid and back.
    std::unique_ptr<TLink> toGeoid_, fromGeoid_;
    // Per system, direction, hemisphere and zone, made on first use.
    std::map<const TSystem*, std::vector<std::unique_ptr<TLink>>> planes_;
    // Per user's system and direction: its projection, or its key's base plane.
    std::map<std::pair<const TSystem*, bool>, std::unique_ptr<TLink>> locals_;
    // The endpoints of the steps of keys: the key's base plane, per user's system.
    std::map<const TSystem*, TEndpoint> keyBases_;
    // The definitions a key's step shows: the key as PROJ's affine step, and none.
    std::map<const TSystem*, std::string> keyTexts_;
    std::string noDefinition_;
};
