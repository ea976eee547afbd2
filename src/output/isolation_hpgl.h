#pragma once
// Isolation milling: the options of the command, the check for something to
// mill, and the HPGL files: the outlines (with single-line texts and pilot
// holes) and the optional drill or drill-milling files.

#include "output/hpgl.h"
#include "output/isolation_outlines.h"
#include "model/platine.h"

#include <QString>

#include <string>
#include <vector>

namespace corvenna {

enum class TIsoDrillings { None, OneFile, EachDiameter, Milling };

// The dialog's controls; the dialog keeps them for the program run.
struct TIsolationOptions {
    int Layer = LayerC1;               // RB_K1, RB_K2, RB_I1, RB_I2
    bool Include = false;              // CB_ISO: grow the copper by the milling width
    double MillingWidthMm = 0.0;       // SE_Staerke
    bool TextSingle = false;           // RB_Text_Single (unselected texts)
    bool MarkedTextSingle = false;     // RB_MText_Single (selected texts)
    THpglMirror Mirror = THpglMirror::None;
    bool CenterMarks = false;          // CB_Zentrierung
    TReferenceHoles ReferenceHoles;    // bottom/left alone at first
    TIsoDrillings Drillings = TIsoDrillings::None;
    bool DrillOwnLayers = false;       // CB_BohrLayer
    double DrillMillingWidthMm = 0.0;  // SE_Fraesbreite
    bool MillingOnLayer2 = false;      // CB_Layer2
    bool SonderFaktor = false;         // setting "HPGLSonderFaktor"
};

// The outline computation these options ask for.
TOutlineOptions OutlineOptionsFor(const TIsolationOptions& options);

// Before computing: is there anything to mill, and is the layer's plane on?
struct TIsolationCheck {
    bool AnyMaterial = false;
    bool PlaneOn = false;
};
TIsolationCheck CheckIsolationMaterial(const ObjektList& objects, const TBoardSettings& board,
                                       const TIsolationOptions& options);

// Which dialog groups are enabled: texts on a copper layer (selected or not), pads on a copper layer.
bool HasCopperTexts(const ObjektList& objects, bool selected);
bool HasCopperPads(const ObjektList& objects);

// The messages of the command (caption: IsolationCaption).
QString IsolationCaption(int language);
QString IsolationPlaneWarning(int language);
QString IsolationNothingToMill(int language);

struct TOutputFile {
    std::string Name; // file name; the drill files go beside the main file
    std::string Text; // CR LF lines
};

// The main file (named mainName) and the drill files the options ask for;
// drill file names follow the interface language (0 German, 1 English, 2 French).
std::vector<TOutputFile> IsolationFiles(const ObjektList& objects, const TBoardSettings& board,
                                        const std::vector<TUmriss>& outlines, const TIsolationOptions& options,
                                        int language, const std::string& mainName);

} // namespace corvenna
