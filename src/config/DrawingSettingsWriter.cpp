// The drawing half of the configuration text: the settings that travel with
// every drawing (in the configuration file, a drawing's stored settings, the
// tab settings files and the temporary configuration).
#include "config/CConfiguration.h"

#include "config/ConfigServices.h"
#include "config/SettingLineTable.h"

namespace {

#define BQ "<Cmd:~BQ>"
#define RS "<Cmd:RS>"

const SettingLine kSurvey[] = {
    DescribedTitle("\n;Tessaline\n"),
    DescribedTitle("\n;;** Surface **\n"),
    SettingLine{'c', "3DSurfaceColor", TV_SETTING(_3DSurfaceColor), "<ListColor><Cmd:TI>"},
    SettingLine{'i', "3DSurfaceLayer", TV_SETTING(_3DSurfaceLayer), "<ListLayer><Cmd:TI>"},
    SettingLine{'i', "3DSurfaceLineType", TV_SETTING(_3DSurfaceLineType), "<ListLtype><Cmd:TI>"},
    SettingLine{'i', "3DSurfaceLineWidth", TV_SETTING(_3DSurfaceLineWidth), "<Cmd:TI>"},

    DescribedTitle("\n;;** Contours **\n"),
    TV_ROW('b', LabelContours, "<Cmd:NR>"),
    TV_ROW('s', ContourFont, "<ListFont>"),
    TV_ROW('L', ContourTextSize, ""),
    TV_ROW('L', ContourTextSpacing, ""),
    TV_ROW('r', ContourTextGapPercentage, ""),
    TV_ROW('i', ContourTextDecimalValue, ""),
    TV_ROW('b', ContourReplaceIdenticalExisting, ""),
    TV_ROW('b', IndexContourIsCurve, ""),
    TV_ROW('L', IndexContourLevel, ""),
    TV_ROW('i', IndexContourColor, "<ListColor>"),
    TV_ROW('i', IndexContourLayer, "<ListLayer>"),
    TV_ROW('i', IndexContourLineType, "<ListLtype>"),
    TV_ROW('i', IndexContourLineWidth, ""),
    TV_ROW('b', MajorContours, ""),
    TV_ROW('L', MajorContourLevel, ""),
    TV_ROW('i', MajorContourColor, ""),
    TV_ROW('i', MajorContourLineWidth, ""),
    TV_ROW('r', ContourTension, ""),
    TV_ROW('i', ContourTextControlLinetype, ""),
    TV_ROW('b', ContourTextControlBold, ""),
    TV_ROW('b', ContourTextControlBoxText, ""),
    TV_ROW('i', Lighting, "0=darkest  100 lightest"),
    TV_ROW('b', View3DAdjustUnassignedZ, ""),

    DescribedTitle("\n;;** Spot Elevations **\n"),
    TV_ROW('b', SpotElevPoint, ""),
    TV_ROW('b', SpotElevLabel, ""),
    TV_ROW('b', SpotElevMarker, ""),

    DescribedTitle("\n;;** Volume Settings **\n"),
    TV_ROW('L', VolumeGridDist, ""),
    TV_ROW('L', VolumeSurfaceLabelTextSize, ""),
    TV_ROW('i', VolumeSurfaceLabelLayer, ""),

    DescribedTitle("\n;;** Profile Settings **\n"),
    TV_ROW('L', ProfileHorzDist, ""),
    TV_ROW('L', ProfileVertDist, ""),
    TV_ROW('b', ProfileMode, ""),

    DescribedTitle("\n;;** Geo Map Settings **\n"),
    TV_ROW('L', ImageSizeWidth, ""),
    TV_ROW('L', ImageSizeHeight, ""),
    TV_ROW('b', AddressMode, ""),
    TV_ROW('b', AerialPhoto, ""),
    TV_ROW('b', UseGeoRefLoc, ""),
    TV_ROW('b', SaveWorldFileWithExtractedImage, ""),

    DescribedTitle("\n;;** Curve (Arc) Label Settings **\n"),
    TV_ROW('s', ArcLabel, "<Cmd:BQ>"),
    TV_ROW('s', DeltaAngleLabel, "<Cmd:BQ>"),
    TV_ROW('s', ChordLabel, "<Cmd:BQ>"),
    TV_ROW('s', ChBearingLabel, "<Cmd:BQ>"),
    TV_ROW('s', RadiusLabel, "<Cmd:BQ>"),
    TV_ROW('s', TangentLabel, "<Cmd:BQ>"),
    TV_ROW('i', ArcOrder, "<Cmd:BQ>"),
    TV_ROW('i', DeltaAngleOrder, "<Cmd:BQ>"),
    TV_ROW('i', ChordOrder, "<Cmd:BQ>"),
    TV_ROW('i', ChBearingOrder, "<Cmd:BQ>"),
    TV_ROW('i', RadiusOrder, "<Cmd:BQ>"),
    TV_ROW('i', TangentOrder, "<Cmd:BQ>"),
    TV_ROW('b', ShowArcLabel, "<Cmd:BQ>"),
    TV_ROW('b', ShowDeltaAngle, "<Cmd:BQ>"),
    TV_ROW('b', ShowChord, "<Cmd:BQ>"),
    TV_ROW('b', ShowChBearing, "<Cmd:BQ>"),
    TV_ROW('b', ShowRadius, "<Cmd:BQ>"),
    TV_ROW('b', ShowTangent, "<Cmd:BQ>"),
    TV_ROW('b', ExplodeArcLabels, "<Cmd:BQ>"),
    TV_ROW('s', ArcLabelDelimiter, "The delimiter character or string to separate Label and Value.<Cmd:BQ>"),
    TV_ROW('b', CurveTableMode, "<Cmd:BQ>"),

    DescribedTitle("\n;;** COGO **\n"),
    TV_ROW('b', PtNumMode,
           "Toggles Direct distance and Point Number Mode. Ex. entering 244 will find the x,y,z of that "
           "point and "
           "pass it to the current command. 244.0 overrides PtNumMode, 244p overrides Direct Distance"),
    TV_ROW('b', COGO_AddLine, "<Cmd:GW>"),
    TV_ROW('b', COGO_AddArc, "<Cmd:GW>"),
    TV_ROW('b', COGO_AddBearingLabel, "<Cmd:GW>"),
    TV_ROW('b', ReverseNorthingEasting, "<Cmd:GW>"),
    TV_ROW('b', HideDesc, "<Cmd:GW>"),
    TV_ROW('b', HideElev, "<Cmd:GW>"),

    DescribedTitle("\n;;** Survey Pt Options **\n"),
    TV_ROW('b', PtLabel, "<Cmd:PT>"),
    TV_ROW('b', DescLabel, "<Cmd:PT>"),
    TV_ROW('b', ElevLabel, "<Cmd:PT>"),
    TV_ROW('b', CoordLabel, "<Cmd:PT>"),
    TV_ROW('b', NoZ, "<Cmd:PT>"),
    TV_ROW('b', AskForZ, "<Cmd:PT>"),
    TV_ROW('b', AskForDesc, "<Cmd:PT>"),
    TV_ROW('b', AppendPoints, "<Cmd:PT>"),
    TV_ROW('i', COGO_AdjustPtNum,
           "Adjust Point Numbers <ListStart>0=Keep Existing Pt Num, 1=Append 'A' to Existing, 2=New Pt "
           "Num<ListEnd><Cmd:AJ>"),
};

const SettingLine kAttributesToComponents[] = {
    DescribedTitle("\n;Attribute Settings\n"),
    TV_ROW('s', AtbFont, "<ListFont><Cmd:AT,S,F>"),
    TV_ROW('L', AtbSize, "<Cmd:AT,S,Z>"),
    TV_ROW('i', AtbColor, "<ListColor><Cmd:AT,S,C>"),
    TV_ROW('b', AtbEditFields, "<Cmd:AT,S,P>"),
    TV_ROW('b', AtbAutoPlacement, "<Cmd:AT,S,A>"),
    TV_ROW('v', AtbDisplay, "<Cmd:AT,S,I>"),
    TV_ROW('v', AtbLabel, "<Cmd:AT,S,L>"),
    TV_ROW('v', AtbTextDirection, "<Cmd:AT,S,D>"),
    TV_ROW('b', AtbGlobal, "<Cmd:AT,S,G>"),

    DescribedTitle("\n;Bearings\n"),
    TV_ROW('b', AngleDirectionCCW, "<Cmd:BQ dialog>"),
    TV_ROW('A', BearingBaseAngle, BQ),
    TV_ROW('A', BearingReferenceAngle, BQ),
    TV_ROW('A', BearingAzReferenceAngle, BQ),
    TV_ROW('b', BearingLabel, BQ),
    TV_ROW('b', UseRefAngle, BQ),
    TV_ROW('b', UseAzRefAngle, BQ),
    TV_ROW('i', BearingLabelSpaces, "<ListStart>0=Min, 2=Med, 1=Max<ListEnd>" BQ),
    TV_ROW('b', BearingLabelDegMinSec, BQ),
    TV_ROW('L', BearingLabelOffset, BQ),
    TV_ROW('r', BearingConversionFactor, BQ),
    TV_ROW('b', UseConversionFactorForBL, BQ),
    TV_ROW('i', BearingLabelPickMethod,
           "<ListStart>1 = one (object) pick,  2 = two (point) pick<ListEnd>" BQ),
    TV_ROW(
        'i', BearingTopLabelFormat,
        "Bearing Distance Top label format: <ListStart> 0=None, 1=B-D, 2=Distance only, 3=Bearing only, 4=B "
        "<Wide Split> D  <ListEnd>" BQ),
    TV_ROW(
        'i', BearingBottomLabelFormat,
        "Bearing Distance Bottom label format: <ListStart> 0=None, 1=B-D, 2=Distance only, 3=Bearing only  "
        "<ListEnd>" BQ),
    TV_ROW('b', BearingLeadingZero, BQ),
    TV_ROW('i', BearingAngleEntry, "<ListStart> 0=Degrees, 1=Gradians/Gons <ListEnd>" BQ),
    TV_ROW('b', BearingSideshotMode, BQ),
    TV_ROW('b', BearingLabelMode, BQ),
    TV_ROW('b', BearingPlacePoint, BQ),
    TV_ROW('b', AutoPlaceBearings, "<Cnd:BU>"),
    TV_ROW('b', ShowBearingTenths, "<Cnd:BL>"),

    DescribedTitle("\n;Component Settings\n"),
    TV_ROW('r', ComponentScaleX, "<Cmd:CZ>"),
    TV_ROW('r', ComponentScaleY, "<Cmd:CZ>"),
    TV_ROW('A', ComponentRotate, "<Cmd:CR>"),
    TV_ROW('b', ComponentImage, "<Cmd:CI>"),
    TV_ROW('b', ComponentBlotout, "<Cmd:CP,B>"),
    TV_ROW('b', ComponentDefLayers, "<Cmd:YD,YH>"),
};

const SettingLine kExplodeLayer[] = {
    TV_ROW('i', ExplodeDestinationLayer,
           "Explode component to which layer: <ListStart>0=original,  1=current,  2=placement "
           "<ListEnd><Cmd:XY>"),
};

const SettingLine kDisplayToDraw[] = {
    DescribedTitle("\n;Display Settings \n"),
    TV_ROW('i', CursorSize, "<Cmd:DI,Z>"),
    TV_ROW('c', CursorColor, "<ListColor><Cmd:DI,C>"),
    TV_ROW('b', CursorRotate, "<Cmd:DI,R>"),
    TV_ROW('b', TandemCursor, "<Cmd:DI,T>"),
    TV_ROW('b', PromptCursor, "<Cmd:DI,P>"),
    TV_ROW('b', CursorFree, "<Cmd:CF>"),
    TV_ROW('b', RestrictCursor, "<Cmd:XC>"),
    TV_ROW('c', BackgroundColor, "<ListColor><Cmd:DI,B>"),
    TV_ROW('c', RubberbandColor, "<ListColor><Cmd:DI,D>"),
    TV_ROW('c', GridColor, "<ListColor><Cmd:DI,G>"),
    TV_ROW('b', ShowDragImage, "<Cmd:OD>"),
    TV_ROW('b', MenuTips, "<Cmd:DI,M>"),
    TV_ROW('i', ShortLayerList, "<ListStart> 0=FullList, 1=ShortList, 2=DataOnly, 3=DisplayOnly <ListEnd>"),
    TV_ROW('b', MacroAlertsEnabled, ""),

    DescribedTitle("\n;;** Fast Settings **\n"),
    TV_ROW('b', FastText, "<Cmd:FA,T>"),
    TV_ROW('r', FastTextThreshold, "<Cmd:FA,R>"),
    TV_ROW('b', FastCurve, "<Cmd:FA,V>"),
    TV_ROW('i', FastCurveThreshold,
           "Curves with point counts greater than the threshold are drawn as line segments"),
    TV_ROW('b', DisableLT, "<Cmd:FA,D>"),
    TV_ROW('b', DisableLW, "<Cmd:FA,W>"),
    TV_ROW('b', DisableImage, "<Cmd:FA,I>"),
    TV_ROW('b', DisableXrefs, "<Cmd:FA,X>"),
    TV_ROW('b', HatchDisplay, "<Cmd:DH>"),
    TV_ROW('b', FillDisplay, "<Cmd:DF>"),
    TV_ROW('b', FilledFontDisplay, "<Cmd:FA,O>"),
    TV_ROW('b', UpdateLayer, "<Cmd:FA,L>"),

    DescribedTitle("\n;Draw Settings\n"),
    TV_ROW('b', AllLayerEdit, "<Cmd:AL>"),
    TV_ROW('b', SnapNonEditLayer, "<Cmd:SY>"),
    TV_ROW('b', BackwardRedraw, "<Cmd:BR>"),
    TV_ROW('b', RubberBand, "<Cmd:RB>"),
    TV_ROW('b', OrthoMode, "<Cmd:OR>"),
    TV_ROW('A', OrthoAngle, "<Cmd:OA>"),
    TV_ROW('b', OrthoStop, "<Cmd:OS,O>"),
    TV_ROW('A', OrthoStopAngle, "<Cmd:OS,A>"),
    TV_ROW('b', TrapOrtho, "<Cmd:OS,T>"),
    TV_ROW(
        'h', TextAppendDimJustification,
        "TA (Text Append) to Dimension Text will use this justication setting <ListStart> L=Left, C=Center, "
        "R=Right<ListEnd> <Cmd:TA>"),
};

const SettingLine kDrawRest[] = {
    TV_ROW('L', CloudMin, "<Cmd:RV>"),
    TV_ROW('L', CloudMax, "<Cmd:RV>"),
    TV_ROW('L', CloudBulgeFactor, "<Cmd:RV>"),
    TV_ROW('b', CloudDragMode, "<Cmd:RV>"),
    TV_ROW('b', CloudFixed, "<Cmd:RV>"),
    TV_ROW('i', CloudFixedSize, "<Cmd:RV>"),
    TV_ROW('s', StatusBarString,
           "Text string that is displayed on the title bar. Use /SET,StatusBarString,Example Text;"),

    DescribedTitle("\n;;** Coordinates **\n"),
    TV_ROW('b', DisplayCoordCartesian, "<Cmd:DC,C"),
};

const SettingLine kNorthingEasting[] = {
    TV_ROW('b', DisplayCoordNorthingEasting, "<Cmd:DC,N"),
};

const SettingLine kCoordinatesRest[] = {
    TV_ROW('i', DisplayCoordMode, "<ListStart> 0=Relative, 1=Absolute, 2=Basepoint <ListEnd><Cmd:DC,R/A/B>"),
    TV_ROW('i', ManualEntryMode,
           "Manual Entry: <ListStart>0=Relative, 1=Absolute, 2=Basepoint<ListEnd><Cmd:MR/MO/MB>"),
    TV_ROW('L', BasepointX, "<Cmd:BP>"),
    TV_ROW('L', BasepointY, "<Cmd:BP>"),
    TV_ROW('L', XRefBaseX, "<Cmd:XB>"),
    TV_ROW('L', XRefBaseY, "<Cmd:XB>"),
};

const SettingLine kDoubleLineToZoom[] = {
    DescribedTitle("\n;;** Double Line Settings **\n"),
    TV_ROW('L', LeftOffset, "<Cmd:DB,L>"),
    TV_ROW('L', RightOffset, "<Cmd:DB,R>"),
    TV_ROW('b', SolidFill, "<Cmd:DB,S>"),

    DescribedTitle("\n;;** Line Properties **\n"),
    TV_ROW('i', CurrentLayer, "<ListLayer><Cmd:YC>"),
    TV_ROW('c', LineColor, "<ListColor><Cmd:LC>"),
    TV_ROW('b', ByLayerColor, "<Cmd:BY>"),
    TV_ROW('i', LineWidth, "<Cmd:LW>"),
    TV_ROW('b', ByLayerLineWidth, "<Cmd:BY>"),
    TV_ROW('i', LineType, "<ListLtype><Cmd:LT>"),
    TV_ROW('b', ByLayerLineType, "<Cmd:BY>"),
    TV_ROW('s', DrawingLinetypeFile,
           "Linetype file system saved with the drawing. A warning will occur if the drawing`s linetype file "
           "does "
           "not match the current linetype file<ListBrowseLST><Cmd:LO,L>"),
    TV_ROW('r', LineTypeScale, "<Cmd:LZ>"),
    TV_ROW('r', SymbolicLineTypeScale, "<Cmd:LT>"),
    TV_ROW('b', UseSymbolicLineTypeScale, "<Cmd:LT>"),
    TV_ROW('r', ContourLineTypeScale, "<Cmd:LT>"),
    TV_ROW('b', UseContourLineTypeScale, "<Cmd:LT>"),

    DescribedTitle("\n;General Settings\n"),
    TV_ROW('r', Tolerance, "<Cmd:TO>"),
    TV_ROW('L', SnapParallelOffset, "<Cmd:SL>"),
    TV_ROW('r', SnapPercentage, "<Cmd:SR>"),
    TV_ROW('i', BezierArcs, "<Cmd:BA>"),
    TV_ROW('i', PolygonSides, "<Cmd:RP>"),
    TV_ROW('h', PolygonCenter, "Polygon construction method: <ListStart> C=Center, S=Side <ListEnd><Cmd:RP>"),
    TV_ROW('b', PolygonInscribe, "<Cmd:RP,!,I>"),

    DescribedTitle("\n;;** Grid Settings **\n"),
    TV_ROW('b', GridDisplay, "<Cmd:GR>"),
    TV_ROW('b', SnapToGrid, "<Cmd:SG>"),
    TV_ROW('L', GridSizeX, "<Cmd:GS>"),
    TV_ROW('L', GridSizeY, "<Cmd:GS>"),
    TV_ROW('L', GridOriginX, "<Cmd:GO>"),
    TV_ROW('L', GridOriginY, "<Cmd:GO>"),

    DescribedTitle("\n;;** Points Display **\n"),
    TV_ROW('b', DisplayPoints, "<Cmd:PS>"),
    TV_ROW('i', PointSize, "<Cmd:DI,O>"),
    TV_ROW('b', ReferencePoints, "<Cmd:PR>"),
    TV_ROW('b', ConstructionPoints, "<Cmd:PC>"),

    DescribedTitle("\n;;** Zoom Limits **\n"),
    TV_ROW('L', WidthLimit, "Cmd:ZL>"),
    TV_ROW('L', HeightLimit, "Cmd:ZL>"),
};

const SettingLine kMultiLineStart[] = {
    TV_ROW('b', MSAutoFillet, "<Cmd:MS,A>"),
    TV_ROW('b', MSRubberbanding, "<Cmd:MS,R>"),
    TV_ROW('i', MSMaxLines, "Range: 1 - 16"),
};

const SettingLine kTrimAndPrint[] = {
    DescribedTitle("\n;Trim Settings\n"),
    TV_ROW('b', AutoFillet, "<Cmd:AF>"),
    TV_ROW('L', FilletRadius, "<Cmd:FR>"),
    TV_ROW('L', ChamferDist1, "<Cmd:CH>"),
    TV_ROW('L', ChamferDist2, "<Cmd:CH>"),
    TV_ROW('L', Offset, "<Cmd:OT>"),
    TV_ROW('L', DivideDistance, "<Cmd:DJ>"),
    TV_ROW('i', DivideEqualParts, "<Cmd:DJ>"),
    TV_ROW('i', DivideMode,
           "Divide object by Distance or Equal parts <ListStart> 1=Divide, 2=Equal Parts<ListEnd>"),
    TV_ROW(
        'i', R4Mode,
        "R4 Rounded Rectangle creation mode <ListStart> 0=Square corners,1=Rounded ends, 2=Filleted corners, "
        "3=Chamfered corners<ListEnd><Cmd:R4>"),
    TV_ROW('r', R4RoundedBulge, "How pronounced the rounded ends are. Range 1=small...10=large <Cmd:R4>"),
    TV_ROW('r', R4FilletBulge,
           "How pronounced the filleted and chamfered corners are. Range 1=smallest...20=largest <Cmd:R4>"),
    TV_ROW('b', R4UseFixedRadius, "<Cmd:R4>"),
    TV_ROW('r', R4Radius, "<Cmd:R4>"),

    DescribedTitle("\n;Print Settings\n"),
    TV_ROW('s', PrinterDevice, ""),
    TV_ROW('b', OverridePrintDevice, ""),
    TV_ROW('s', PrinterSettingsName, "<Cmd:DP,U>"),
    TV_ROW('b', UsePrinterSettings, ""),
    TV_ROW('b', UsePenTable, ""),
    TV_ROW('s', PenTableName, ""),
    TV_ROW('b', Rotate90, ""),
    TV_ROW('A', RotateAng, ""),
    TV_ROW('b', AllToBlack, ""),
    TV_ROW('b', Fit, "Fit drawing to Paper"),
    TV_ROW('r', PrintScale, "-1 = Fit"),
    TV_ROW('L', PrintOriginX, ""),
    TV_ROW('L', PrintOriginY, ""),
    TV_ROW('b', AlwaysCenter, ""),
    TV_ROW('b', PrintPreview, ""),
    TV_ROW('r', LineWidthMultiplier, ""),
    TV_ROW('r', PrintedLineWidth,
           "The measured thickness of a printed line. Value must be in Millimeters (mm). Default=0.25mm"),
    TV_ROW('b', Landscape, ""),
    TV_ROW('b', PrintToFile, ""),
    TV_ROW('b', StampEnable, ""),
    TV_ROW('b', StampFilename, ""),
    TV_ROW('b', StampDateMDY, ""),
    TV_ROW('b', StampDateDMY, ""),
    TV_ROW('b', StampTime, ""),
    TV_ROW('b', StampScale, ""),
    TV_ROW('i', StampLocation, "Stamp location <ListStart>0=Bottom, 1=Left side<ListEnd>"),
    TV_ROW('i', StampSize,
           "Stamp text size <ListStart>1=Small (default), 2=Medium, 3=Large, 4=Ex-Large <ListEnd>"),
    TV_ROW('r', StampAdjustX,
           "Adjust the stamp location - additional movement in the X direction. Value is in Inches"),
    TV_ROW('r', StampAdjustY,
           "Adjust the stamp location - additional movement in the Y direction. Value is in Inches"),
};

#define RESORT_ENTITIES                                                                                \
  "<ListStart>18=Bitmaps, 14=Fills, 15=Hatches, 7=Components, 17=Text, 22=XRefs, 50=Blotout Objects, " \
  "19=Viewports, 0=Remaining Objects<ListEnd>" RS

const SettingLine kUnitsAndReSort[] = {
    DescribedTitle("\n;Units / Numeric Format\n"),
    TV_ROW('i', Unit,
           "Display and Entry unit: <ListStart>1=Inch, 2=Feet, 3=MM, 4=CM, 5=Meter, "
           "6=Feet/Inch<ListEnd><Cmd:UN>"),
    TV_ROW('r', UnitScale, "<Cmd:UN,U>"),
    TV_ROW('b', DecimalMode, "<Cmd:NF,L>"),
    TV_ROW('i', DecimalValue,
           "Decimal value range: 0 - 6: <ListStart>0, 1, 2, 3, 4, 5, 6<ListEnd><Cmd:NF,D>"),
    TV_ROW('i', FractionalValue,
           "Fractional denominator value: <ListStart>2, 4, 8, 16, 32, 64<ListEnd><Cmd:NF,F>"),
    TV_ROW('i', AngularDegree, "<ListStart>0=Deg:Min:Sec, 1=Degree°, 2=Deg°Min'Sec\"<ListEnd><Cmd:NF,A>"),
    TV_ROW('b', ShowUnits, "<Cmd:NF,S>"),
    TV_ROW('b', ShowDash, "<Cmd:NF,H>"),
    TV_ROW('b', LeadingZeros, "<Cmd:NF,Z>"),
    TV_ROW('b', ApplyToNF, "<Cmd:NF,P>"),

    DescribedTitle("\n;Re-Sort Settings\n"),
    TV_ROW('i', ReSortEntity1, RESORT_ENTITIES),
    TV_ROW('i', ReSortEntity2, RESORT_ENTITIES),
    TV_ROW('i', ReSortEntity3, RESORT_ENTITIES),
    TV_ROW('i', ReSortEntity4, RESORT_ENTITIES),
    TV_ROW('i', ReSortEntity5, RESORT_ENTITIES),
    TV_ROW('i', ReSortEntity6, RESORT_ENTITIES),
    TV_ROW('i', ReSortEntity7, RESORT_ENTITIES),
    TV_ROW('i', ReSortEntity8, RESORT_ENTITIES),
    TV_ROW('b', ReSortDefinitionEntities, RS),
    TV_ROW('b', ReSortAllTabs, RS),
    TV_ROW('i', ReSortBRAllTabs,
           "Set Backwards Redraw for All Tabs<ListStart>0=False, 1=True, 2=Do Nothing<ListEnd>" RS),
    TV_ROW('i', ReSortLayerMethod,
           "<ListStart>1=Ascending (layer 0 at the bottom), 2=Descending (layer 0 on top), "
           "3=Custom<ListEnd>" RS),
    TV_ROW('s', ReSortColorMapName, RS),
    TV_ROW('b', ReSortByEntity, RS),
    TV_ROW('b', ReSortByLayer, RS),
    TV_ROW('b', ReSortByPrintOrder, RS),

    DescribedTitle("\n;- Non included in AQ\n"),
    TV_ROW('b', UseMonoFont, ""),
};

const SettingLine kIncrementalCount[] = {
    DescribedTitle("\n;- Non included in AQ\n"),
    TV_ROW('i', AutoSaveIncrementalCount, "used by system - DO NOT SET"),
};

const SettingLine kTabFolder[] = {
    TV_ROW('s', DrawingPath, "Drawing (ZQD) <ListBrowsePath><Cmd:FP,D>"),
    TV_ROW('b', SaveToOriginalFolder, ""),
};

}  // namespace

int CConfiguration::WriteDrawingSettings(QString& out) {
  ConfigServices& services = GetConfigServices();
  const bool survey = GetShowSurveyCommands() != 0;
  if (WriteDescriptions)
    out += QStringLiteral("\n; --- DRAWING SETTINGS - saved with each drawing\n\n");
  if (survey)
    WriteSettingLines(*this, out, kSurvey);

  WriteSettingLines(*this, out, kAttributesToComponents);
  const QString componentLayer = QStringLiteral("<ListLayer>-1=Use Current Layer<Cmd:CY>");
  if (UseCurrentLayerForComponents)
    WriteIntValue(out, QStringLiteral("ComponentLayer"), -1, componentLayer);
  else
    WriteIntSetting(out, QStringLiteral("ComponentLayer"), &ComponentLayer, componentLayer);
  WriteSettingLines(*this, out, kExplodeLayer);
  WriteDimensionSettings(out, 1);

  WriteSettingLines(*this, out, kDisplayToDraw);
  const QString imageLayer = QStringLiteral("<ListLayer>-1=Use Current Layer<Cmd:BY>");
  if (UseCurrentLayerForImages)
    WriteIntValue(out, QStringLiteral("ImageLayer"), -1, imageLayer);
  else
    WriteIntSetting(out, QStringLiteral("ImageLayer"), &ImageLayer, imageLayer);
  WriteSettingLines(*this, out, kDrawRest);
  if (survey)
    WriteSettingLines(*this, out, kNorthingEasting);
  WriteSettingLines(*this, out, kCoordinatesRest);

  if (!WriteDescriptions) {
    double x = 0.0;
    double y = 0.0;
    for (int slot = 0; slot < services.UniversalPointCount(); ++slot) {
      if (services.GetUniversalPoint(slot, x, y))
        out += QString::asprintf("UP%d=%1.7f,%1.7f<Cmd:UP / SU>\n", slot, x, y);
    }
  }

  WriteSettingLines(*this, out, kDoubleLineToZoom);
  WriteHatchSettings(out, 1);

  if (WriteDescriptions)
    out += QStringLiteral("\n;Multi-Line Settings\n");
  WriteStringValue(out, QStringLiteral("MSEntity"), MSEntity ? QString(QLatin1Char(MSEntity)) : QString(),
                QStringLiteral("<ListStart> L=Line, B=Bezier, C=Curve <ListEnd><Cmd:MS,L/B/C>"));
  WriteSettingLines(*this, out, kMultiLineStart);
  for (int n = 0; n < kMSLineCount; ++n) {
    const QString number = QString::number(n + 1);
    WriteIntSetting(out, QStringLiteral("MSLayer") + number, &MSLayer[n], QStringLiteral("<ListLayer>"));
    WriteIntSetting(out, QStringLiteral("MSColor") + number, &MSColor[n], QStringLiteral("<ListColor>"));
    WriteIntSetting(out, QStringLiteral("MSType") + number, &MSType[n], QStringLiteral("<ListLtype>"));
    WriteIntSetting(out, QStringLiteral("MSWidth") + number, &MSWidth[n], QString());
    WriteDistSetting(out, QStringLiteral("MSOffset") + number, &MSOffset[n], QString());
  }
  WriteTextSettings(out, 1);
  // The text just written keeps the value; the setting itself goes back to off.
  TextIndexerMultiCopy = 0;

  WriteSettingLines(*this, out, kTrimAndPrint);
  if (m_nTabSettingsMode) {
    WriteGlobalDoubles(out);
    WriteGlobalPoints(out);
    WriteGlobalStrings(out);
  } else if (!WriteDescriptions) {
    WriteLayerStatus(out);
  }

  WriteSettingLines(*this, out, kUnitsAndReSort);
  if (!WriteDescriptions && !m_bNoPenTable) {
    for (std::size_t i = 0; i < PenTable.size(); ++i) {
      const PenTableItem& pen = PenTable[i];
      // Widths are held in inches and written in millimetres.
      const QString value =
          QString::asprintf("%d,%1.7f,%d", static_cast<int>(i), pen.Width * 25.4, pen.OutputColor);
      WriteStringValue(out, QStringLiteral("PenTable%1").arg(i), value, QString());
    }
  }

  WriteSettingLines(*this, out, kIncrementalCount);
  if (m_nTabSettingsMode)
    WriteSettingLines(*this, out, kTabFolder);
  return 1;
}
