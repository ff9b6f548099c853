// Command ids: each is also the menu and command-bar id of its command. Named
// after the command's code ("/SNAPT" -> kSlashSNAPT, ".PROMPT1" -> kDotPROMPT1)
// or, for menu items without a code of their own, after the item's text.
#pragma once

#include <QtGlobal>

namespace CommandIds {

// Prompt bars, tabbed toolbar and clipboard text.
inline constexpr quint32 kDotPROMPT1 = 34471;
inline constexpr quint32 kDotPROMPT2 = 34472;
inline constexpr quint32 kDotPROMPT3 = 34473;
inline constexpr quint32 kTabbedToolbars = 33439;
inline constexpr quint32 kSlashPASTECMDLN = 34646;
inline constexpr quint32 kDotSHOWSTATUSPROMPT = 34633;

// Snaps.
inline constexpr quint32 kSlashSNAPT = 34953;
inline constexpr quint32 kSlashSNAPD = 34954;
inline constexpr quint32 kSlashSNAPI = 34955;
inline constexpr quint32 kSlashSNAPH = 34956;
inline constexpr quint32 kSlashSNAPX = 34957;
inline constexpr quint32 kSlashSNAPV = 34958;
inline constexpr quint32 kSlashSNAPVIEWPORTS = 33443;
inline constexpr quint32 kSlashSNAPXREFS = 33445;
inline constexpr quint32 kSnapInsideComponents = 34226;
inline constexpr quint32 kAS = 34820;
inline constexpr quint32 kSG = 32984;
inline constexpr quint32 kSY = 34244;
inline constexpr quint32 kNL = 34063;  // also "SO"

// Units and number display.
inline constexpr quint32 kInch = 33032;
inline constexpr quint32 kFeet = 33034;
inline constexpr quint32 kFeetInch = 33036;
inline constexpr quint32 kMillimeter = 33030;
inline constexpr quint32 kCentimeter = 33028;
inline constexpr quint32 kMeter = 33027;
inline constexpr quint32 kDecimals = 33044;
inline constexpr quint32 kFractions = 33047;

// Toggles of drawing aids and display.
inline constexpr quint32 kIncludeDefLayers = 34960;
inline constexpr quint32 kAF = 34258;
inline constexpr quint32 kAU = 34334;
inline constexpr quint32 kAutoPanOnMiddleButton = 33294;
inline constexpr quint32 kAL = 33017;
inline constexpr quint32 kRightLeftCrossing = 33070;
inline constexpr quint32 kBR = 34303;
inline constexpr quint32 kPC = 32989;
inline constexpr quint32 kCF = 34157;
inline constexpr quint32 kCI = 34206;
inline constexpr quint32 kIF = 34176;
inline constexpr quint32 kIH = 34182;
// "UN" owns 34211; the seed area has no number of its own.
inline constexpr quint32 kIA = 35103;
inline constexpr quint32 kHS = 34159;
inline constexpr quint32 kHN = 34179;
inline constexpr quint32 kHR = 34180;
inline constexpr quint32 kHZ = 34181;
inline constexpr quint32 kHK = 34174;
inline constexpr quint32 kFK = 34183;
inline constexpr quint32 kDF = 34185;
inline constexpr quint32 kDH = 34178;
inline constexpr quint32 kFileLocking = 34499;
inline constexpr quint32 kGR = 34228;
inline constexpr quint32 kHideCurrentLayerAllowed = 33291;
inline constexpr quint32 kHI = 34261;
inline constexpr quint32 kOD = 33021;
inline constexpr quint32 kMacroAlertsEnabled = 33132;
inline constexpr quint32 kOR = 33000;
inline constexpr quint32 kPF = 34208;
inline constexpr quint32 kUS = 34089;
inline constexpr quint32 kUT = 34201;
inline constexpr quint32 kUD = 34202;
inline constexpr quint32 kDT = 34203;
inline constexpr quint32 kAR = 34204;
inline constexpr quint32 kXS = 34205;
inline constexpr quint32 kUM = 34207;
inline constexpr quint32 kDQ = 34199;
inline constexpr quint32 kLX = 34084;
inline constexpr quint32 kH1 = 34295;
inline constexpr quint32 kV1 = 34296;
inline constexpr quint32 kA1 = 34297;
inline constexpr quint32 kQ1 = 34627;
inline constexpr quint32 kAD = 34871;
// "OD": kOD is the drag-image menu item.
inline constexpr quint32 kOrdinateDim = 34961;
inline constexpr quint32 kDD = 34210;
inline constexpr quint32 kUV = 34230;
inline constexpr quint32 kPR = 32988;
inline constexpr quint32 kPS = 34290;
inline constexpr quint32 kXC = 34316;
inline constexpr quint32 kRB = 34271;
inline constexpr quint32 kSaveToOriginalFolder = 34498;
inline constexpr quint32 kXORDisplay = 34640;
inline constexpr quint32 kUseCurrentLayerForDims = 34379;
inline constexpr quint32 kUseCurrentLayerForText = 34380;
inline constexpr quint32 kRestoreLayerStatus = 33072;
inline constexpr quint32 kVC = 34464;
inline constexpr quint32 kVM = 34160;
inline constexpr quint32 kSlashADDTOSEL = 34702;
inline constexpr quint32 kPM = 34796;
inline constexpr quint32 kPT = 34800;
inline constexpr quint32 kL3 = 34952;
// No number of its own is known; one free in the survey range.
inline constexpr quint32 kBG = 34826;
inline constexpr quint32 kDoubleClickEmptySpacePopup = 35800;
inline constexpr quint32 kVB = 34867;

// Drawing tabs.
inline constexpr quint32 kNT = 34492;
inline constexpr quint32 kYT = 34670;
inline constexpr quint32 kVT = 34626;

// Digitizer tablet.
inline constexpr quint32 kDigitizerMode = 34449;
inline constexpr quint32 kTM = 34389;

// Viewports and raster images being edited.
inline constexpr quint32 kShowBorder = 33290;
inline constexpr quint32 kActivateViewport = 34696;
inline constexpr quint32 kLockZoom = 34726;
inline constexpr quint32 kZoomWindow = 34672;
inline constexpr quint32 kZoomIn = 34673;
inline constexpr quint32 kZoomOut = 34674;
inline constexpr quint32 kZoomAll = 34675;
inline constexpr quint32 kZoomValue = 34684;
inline constexpr quint32 kPan = 34676;
inline constexpr quint32 kDotVPZV = 34690;
inline constexpr quint32 kZoomPrevious = 34695;
inline constexpr quint32 kPanLine = 34698;
inline constexpr quint32 kDrawFirst = 34944;

// Prompt-line clicks.
inline constexpr quint32 kLC = 32997;
inline constexpr quint32 kPU = 34067;
inline constexpr quint32 kDotRD2 = 34314;
inline constexpr quint32 kSlashMAXLAYERS = 34917;
inline constexpr quint32 kAutoSnapDistance = 34885;
inline constexpr quint32 kAutoSnapAngle = 34884;
inline constexpr quint32 kTogglesClose = 34140;

// Rows that the command table's users rely on.
inline constexpr quint32 kDotX1 = 34092;
inline constexpr quint32 kKU = 34278;  // shared with "/CUT"
inline constexpr quint32 kCurveEdit = 34455;
inline constexpr quint32 kTI = 34725;  // shared with "/TIN"

// The command processor's own ids: the line commands it starts or cancels,
// the batch load at which ending stops, quick select, the follow-up of Shift
// with the grave key, and the value picks a point step may start.
inline constexpr quint32 kLI = 34000;
inline constexpr quint32 kL1 = 34215;
inline constexpr quint32 kDotL0 = 34362;
inline constexpr quint32 kDotL1 = 34347;  // the default command of a click with no command running
inline constexpr quint32 kLB = 34065;
inline constexpr quint32 kQS = 34699;
inline constexpr quint32 kShiftGraveFollowUp = 34945;  // no row of its own
inline constexpr quint32 kDotEqualsS = 34171;          // ".=S": pick an object's size
inline constexpr quint32 kDotEqualsA = 34172;          // ".=A": pick an object's angle

// Undo and redo of the drawing's last step.
inline constexpr quint32 kOO = 34057;
inline constexpr quint32 kUU = 34058;

// Selection move, align, rotate, scale, re-scale and mirror: the selection
// rows and the hidden action rows they post.
inline constexpr quint32 kMV = 34122;
inline constexpr quint32 kRO = 34124;
inline constexpr quint32 kSZ = 34125;
inline constexpr quint32 kRZ = 34657;
inline constexpr quint32 kMI = 34262;
inline constexpr quint32 kAG = 34812;
inline constexpr quint32 kDotX3 = 34093;
inline constexpr quint32 kDotX4 = 34094;
inline constexpr quint32 kDotX42 = 34656;
inline constexpr quint32 kDotX18 = 34263;
inline constexpr quint32 kDotS16 = 34813;

// Offset, set length and reverse direction.
inline constexpr quint32 kDotX29 = 34402;
inline constexpr quint32 kLN = 34488;
inline constexpr quint32 kRR = 34825;

// Drawings and the program: remove, new, close, quit, zoom all.
inline constexpr quint32 kDX = 32947;
inline constexpr quint32 kDotDX2 = 34631;
inline constexpr quint32 kSlashNEWDRAWING = 34320;
inline constexpr quint32 kDotSAVEBEFORE = 34328;
inline constexpr quint32 kSlashDXS = 33472;
inline constexpr quint32 kQU = 32968;
inline constexpr quint32 kZA = 32959;
// Zoom all and redraw as the main window runs them after a command.
inline constexpr quint32 kDotZA2 = 34315;
inline constexpr quint32 kDotZA3 = 34700;

// Drawing files: load and save.
inline constexpr quint32 kDL = 32957;
inline constexpr quint32 kDotNEWDRAWING = 32948;
inline constexpr quint32 kSlashMVDLOAD = 34612;
inline constexpr quint32 kSlashKSDLOAD = 34371;
inline constexpr quint32 kSlashDWGLOAD = 34407;
inline constexpr quint32 kSlashDXFLOAD = 34408;
inline constexpr quint32 kIM = 32995;
inline constexpr quint32 kDotLOADFONT = 32927;
inline constexpr quint32 kSlashLAYERLOAD = 34385;

inline constexpr quint32 kDS = 32964;
inline constexpr quint32 kV3 = 34604;
inline constexpr quint32 kV4 = 34605;
inline constexpr quint32 kV5 = 34723;
inline constexpr quint32 kV6 = 34821;
inline constexpr quint32 kV7 = 34872;
inline constexpr quint32 kV8 = 34901;
inline constexpr quint32 kV9 = 34936;
inline constexpr quint32 kV0 = 34939;
inline constexpr quint32 kSlashEMERGENCYSAVE = 34815;
inline constexpr quint32 kSlashDWGSAVE = 34436;
inline constexpr quint32 kSlashDXFSAVE = 34437;

// Fillet and chamfer; "F" in the fillet runs the fillet radius.
inline constexpr quint32 kFI = 34072;
inline constexpr quint32 kFR = 34109;
inline constexpr quint32 kF3 = 34641;
inline constexpr quint32 kCH = 34038;

// Drawing commands whose ids entities write as batch commands.
inline constexpr quint32 kA3 = 34001;
inline constexpr quint32 kC2 = 34003;
inline constexpr quint32 kCV = 34005;
inline constexpr quint32 kEP = 34006;
inline constexpr quint32 kQC = 34074;
inline constexpr quint32 kPO = 34075;
inline constexpr quint32 kBW = 34232;
inline constexpr quint32 kAX = 34090;

// Polyline and shape drawing commands.
inline constexpr quint32 kPI = 34716;
inline constexpr quint32 kRE = 34007;
inline constexpr quint32 kR3 = 34403;
inline constexpr quint32 kRP = 33014;
inline constexpr quint32 kMU = 34333;
inline constexpr quint32 kMS = 34332;
inline constexpr quint32 kSlashEA = 34643;

// Commands whose single pick takes only some kinds, or other layers.
inline constexpr quint32 kEX = 34129;  // explode: explodable entities only
inline constexpr quint32 kHG = 34264;  // hatch change
inline constexpr quint32 kOT = 34393;  // offset
inline constexpr quint32 kFG = 34921;  // fill change
inline constexpr quint32 kOI = 34221;  // object info: picks as a snap does

// Trim, extend and auto corner by picks; multi-trim and multi-extend on a selection.
inline constexpr quint32 kRM = 34052;
inline constexpr quint32 kXT = 34056;
inline constexpr quint32 kAC = 34894;
inline constexpr quint32 kMT = 34247;
inline constexpr quint32 kMX = 34248;

// Zoom, pan, redraw and named views.
inline constexpr quint32 kDotZA4 = 34718;
inline constexpr quint32 kZB = 32971;
inline constexpr quint32 kZO = 34189;
inline constexpr quint32 kZU = 32970;
inline constexpr quint32 kZI = 34190;
inline constexpr quint32 kZM = 34066;
inline constexpr quint32 kZL = 34103;
inline constexpr quint32 kZP = 32962;
inline constexpr quint32 kZW = 32952;
inline constexpr quint32 kDotZMVP = 34835;
inline constexpr quint32 kPA = 32963;
inline constexpr quint32 kPN = 34697;
inline constexpr quint32 kRD = 32965;
inline constexpr quint32 kWD = 34329;
inline constexpr quint32 kDotWD2 = 34430;
inline constexpr quint32 kTV = 34391;
inline constexpr quint32 kZV = 34216;
inline constexpr quint32 kNV = 34217;
inline constexpr quint32 kNX = 34218;

// Copies of a selection: the selection rows and the hidden rows they post.
inline constexpr quint32 kCO = 34123;
inline constexpr quint32 kRC = 34076;
inline constexpr quint32 kPH = 34951;
inline constexpr quint32 kDotX2 = 34096;      // selection copy
inline constexpr quint32 kDotX2Path = 34950;  // path copy, the same code reached by id
inline constexpr quint32 kDotX23 = 34287;     // radial copy

// The window edits.
inline constexpr quint32 kWE = 32976;
inline constexpr quint32 kWM = 34011;
inline constexpr quint32 kWC = 34012;
inline constexpr quint32 kWI = 34013;
inline constexpr quint32 kWZ = 34014;
inline constexpr quint32 kWR = 34015;
inline constexpr quint32 kWS = 34064;
inline constexpr quint32 kDotX22 = 34286;
inline constexpr quint32 kES = 34450;

// Drawing commands.
inline constexpr quint32 kR4 = 34895;
inline constexpr quint32 kE4 = 34630;
inline constexpr quint32 kEA = 34610;
inline constexpr quint32 kA2 = 34009;
inline constexpr quint32 kA4 = 34231;
inline constexpr quint32 kC3 = 34004;
inline constexpr quint32 kA5 = 34106;
inline constexpr quint32 kA6 = 34842;
inline constexpr quint32 kCTAN = 34363;
inline constexpr quint32 kBV = 34002;
inline constexpr quint32 kL2 = 34010;
inline constexpr quint32 kDB = 34192;
inline constexpr quint32 kRV = 34824;

// Leader commands.
inline constexpr quint32 kLE = 34091;
inline constexpr quint32 kLD = 34317;

// Radial and diameter dimensions: by a picked arc or circle, or by their centre.
inline constexpr quint32 kRX = 34351;
inline constexpr quint32 kIX = 34352;
inline constexpr quint32 kRY = 34356;
inline constexpr quint32 kIY = 34355;

// Text line and text settings commands.
inline constexpr quint32 kTL = 34111;
inline constexpr quint32 kTA = 34292;
inline constexpr quint32 kTP = 34373;
inline constexpr quint32 kTS = 34161;
inline constexpr quint32 kTR = 34195;
inline constexpr quint32 kTZ = 34196;
inline constexpr quint32 kTJ = 34399;
inline constexpr quint32 kSlashTEXTWINDOWSTRETCH = 34661;

// Text editor.
inline constexpr quint32 kTE = 34165;
inline constexpr quint32 kTQ = 34372;
inline constexpr quint32 kDotCONTEX = 33050;
inline constexpr quint32 kDotLOADASCII = 34252;
inline constexpr quint32 kSlashPLACECLIPBOARDTEXT = 34818;
inline constexpr quint32 kMH = 34158;
inline constexpr quint32 kMText = 34817;  // "TM" of the text commands
inline constexpr quint32 kDotMTE = 34822;
inline constexpr quint32 kDotIA = 34819;
inline constexpr quint32 kDotIAOL = 34888;
// The group text command's own editor run; no table row.
inline constexpr quint32 kGroupTextEditor = 34446;

// Text search and spelling.
inline constexpr quint32 kSK = 34421;
inline constexpr quint32 kDotX34 = 34420;
inline constexpr quint32 kFX = 34931;
inline constexpr quint32 kDotX50 = 34932;

// Measure commands: distances, angles, areas, paths, 3D distances, area
// properties and the object length label with its two placing commands.
inline constexpr quint32 kME = 34235;
inline constexpr quint32 kMD = 33002;
inline constexpr quint32 kM1 = 34344;
inline constexpr quint32 kM2 = 34342;
inline constexpr quint32 kM3 = 34343;
inline constexpr quint32 kM4 = 34624;
inline constexpr quint32 kSlashME4 = 34886;
inline constexpr quint32 k3M = 34728;
inline constexpr quint32 kSlashAREAPROPS = 34900;
inline constexpr quint32 kOL = 34887;
inline constexpr quint32 kDotLDOL = 34889;
inline constexpr quint32 kDotTEOL = 34890;

// Layer commands: states, current layer, names, the object kinds' layers,
// layer change and erase.
inline constexpr quint32 kYD = 33015;
inline constexpr quint32 kYH = 33016;
inline constexpr quint32 kYC = 32998;
inline constexpr quint32 kYN = 33020;
inline constexpr quint32 kYU = 34369;
inline constexpr quint32 kYP = 34486;
inline constexpr quint32 kYK = 34622;
inline constexpr quint32 kYX = 34031;  // also "YE"
inline constexpr quint32 kYG = 34032;
inline constexpr quint32 kUL = 34194;  // also "UY"
inline constexpr quint32 kTY = 34269;
inline constexpr quint32 kCY = 34634;
inline constexpr quint32 kHY = 34635;
inline constexpr quint32 kFY = 34636;
inline constexpr quint32 kSlashIMGLAY = 34637;
inline constexpr quint32 kLM = 33019;
inline constexpr quint32 kSlashLAYERMGRBYLAYER = 34916;
inline constexpr quint32 kDotLAYMOVE = 34685;
inline constexpr quint32 kDotLAYCOPY = 34686;
inline constexpr quint32 kYS = 34035;
inline constexpr quint32 kYL = 34036;

// Current line width and linetype ("LK" and "LC" are kLC above).
inline constexpr quint32 kLW = 32999;
inline constexpr quint32 kLT = 34110;

// Fills and hatches by boundary, objects, window and selection; change and origin.
inline constexpr quint32 kBF = 34186;
inline constexpr quint32 kBH = 34177;
inline constexpr quint32 kOF = 34184;
inline constexpr quint32 kOH = 34175;
inline constexpr quint32 kWF = 34078;
inline constexpr quint32 kWH = 34134;
inline constexpr quint32 kFL = 34416;
inline constexpr quint32 kHA = 34417;
inline constexpr quint32 kDotX30 = 34414;
inline constexpr quint32 kDotX33 = 34415;
inline constexpr quint32 kDotX26 = 34265;
inline constexpr quint32 kDotX49 = 34922;
inline constexpr quint32 kHO = 34358;
inline constexpr quint32 kFF = 35101;  // fitted fill
inline constexpr quint32 kFH = 35102;  // fitted hatch

// Components.
inline constexpr quint32 kCP = 32958;
inline constexpr quint32 kDotCONCOM = 34321;
inline constexpr quint32 kDotCPFROMIP = 34639;
inline constexpr quint32 kSlashCPCQ = 34688;
inline constexpr quint32 kIP = 32363;
inline constexpr quint32 kCQ = 33012;
inline constexpr quint32 kCL = 34270;
inline constexpr quint32 kCD = 34060;
inline constexpr quint32 kSlashDEF = 34256;
inline constexpr quint32 kDU = 34307;
inline constexpr quint32 kCC = 32956;
inline constexpr quint32 kDotX24 = 34304;
inline constexpr quint32 kDotX28 = 34405;
inline constexpr quint32 kCW = 34305;
inline constexpr quint32 kWT = 34319;
inline constexpr quint32 kMG = 34602;
inline constexpr quint32 kDotX32 = 34603;
inline constexpr quint32 kCN = 33008;
inline constexpr quint32 kDotCONXRC = 32894;
inline constexpr quint32 kCX = 34062;
inline constexpr quint32 kDotATCP = 34340;
inline constexpr quint32 kDotATCC = 34368;
inline constexpr quint32 kSlashEDITATB = 34962;
inline constexpr quint32 kDotAE = 34366;
inline constexpr quint32 kDotDE = 34346;
inline constexpr quint32 kDotAD = 34345;
inline constexpr quint32 kAT = 34836;
inline constexpr quint32 kDotAS = 34336;
inline constexpr quint32 kDotAC = 34339;
inline constexpr quint32 kDotAT = 34338;
inline constexpr quint32 kDotATCQ = 34370;
inline constexpr quint32 kAfterATCQ = 34392;  // started when ".ATCQ" ends; unregistered here
inline constexpr quint32 kDotXA = 34348;
inline constexpr quint32 kDotX25 = 34349;
inline constexpr quint32 kDotX40 = 34618;
inline constexpr quint32 kCR = 32977;
inline constexpr quint32 kCZ = 32951;
inline constexpr quint32 kXY = 34227;
inline constexpr quint32 kDotCONXRT = 32892;
inline constexpr quint32 kDotCONXCZ = 32893;

inline constexpr quint32 kSlashLLT = 34394;
inline constexpr quint32 kUN = 34211;
inline constexpr quint32 kGW = 34823;  // the COGO window
inline constexpr quint32 kIN = 34802;
inline constexpr quint32 kCogoWindowTraverse = 34854;  // opens the COGO window in Traverse mode
inline constexpr quint32 kPW = 34963;
inline constexpr quint32 kDP = 34311;
inline constexpr quint32 kPL = 34609;
inline constexpr quint32 kVP = 34671;
inline constexpr quint32 kDotVPM = 34834;
inline constexpr quint32 kDotVPMFirst = 34832;
inline constexpr quint32 kVQ = 34784;  // the viewport manager
}  // namespace CommandIds
