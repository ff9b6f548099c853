// The system half of the configuration text: the settings of the workstation
// and its user that are not saved with a drawing.
#include "config/CConfiguration.h"

#include "config/ConfigServices.h"
#include "config/SettingLineTable.h"
#include "util/RegistryValues.h"

namespace {

#define WARNING_LEVELS "0=None, 1=Message Prompt, 2=Message Box, 3=Title Bar Message<HID:70001>"
#define UNIT_LIST "1=Inch, 2=Feet, 3=MM, 4=CM, 5=Meter, 6=Feet/Inch"
#define FONT_SIZES "1=Small, 2, 3, 4, 5=Medium, 6, 7, 8, 9, 10=Large"

const SettingLine kAutoSaveAndPaths[] = {
    Title("\n;AutoSave/Incremental Save\n"),
    TV_ROW('b', AutoSave, "<Cmd:AU,E>"),
    TV_ROW('i', AutoSaveMinutes, "Number of minutes between Auto Saves 1-60<Cmd:AU,M>"),
    TV_ROW('b', AutoSaveIncremental, "<Cmd:AU,I>"),
    TV_ROW('i', AutoSaveIncrementalRange, "<1-999><Cmd:AU,R>"),
    TV_ROW('b', IncSave, "<Cmd:VC>"),

    Title("\n;File / Paths\n"),
    TV_ROW('b', LockPath, "<Cmd:FP,L>"),
    TV_ROW('b', FileLocking, "<Cmd:DL>"),
    TV_ROW('b', NetworkOffline, "<Cmd:DL>"),
    TV_ROW('b', SaveToOriginalFolder, "<Cmd:DS>"),
    TV_ROW('i', ACADUnit, UNIT_LIST "<Cmd:LO,U>"),
    TV_ROW('b', ShowDrawingThumbnail, "<Cmd:TN,D/DL>"),
    TV_ROW('b', ShowComponentThumbnail, "<Cmd:TN,C/CL>"),
    TV_ROW('b', ShowHatchThumbnail, "<Cmd:TN,H/HN>"),
    TV_ROW('b', ShowFillsInThumbnail, "<Cmd:DL>"),
    TV_ROW('b', ShowDetailsInThumbnail, "<Cmd:DL>"),
    TV_ROW('b', DrawingDialogDetailsMode, "<Cmd:DL>"),
    TV_ROW('b', ComponentDialogDetailsMode, "<Cmd:CL>"),
    TV_ROW('b', SkipZQDSettings, "<Cmd:DL>"),
    TV_ROW('b', LoadAdminCFG, "<Cmd:DL>"),
    TV_ROW('s', AdminCFGName, ""),
    TV_ROW('i', GeoImageUnit, "1=Feet, 2=Meters<Cmd:GF>"),

    DescribedTitle("\n;;** DWG Conversion **\n"),
    TV_ROW('s', ACADVersion,
           "R9, R10, R11, R12, R13, R14, R2000, R2004, R2006, R2007, R2008, R2009, R2010, R2011, R2012, "
           "R2013<Cmd:SA,V>"),
    TV_ROW('b', DWGLOAD_ConvertByLayerProperties, "<Cmd:LO,A>"),
    TV_ROW('b', DWGLOAD_BindXRefs, "<Cmd:LO,A>"),
    TV_ROW('b', DWGLOAD_ExplodePolylines, "<Cmd:LO,A>"),
    TV_ROW('b', DWGLOAD_ExplodeRotatedAttributes, ""),
    TV_ROW('b', DWGLOAD_ConvertXRefsToZQD, ""),
    TV_ROW('r', DWGBetweenSpace, "<Cmd:LO,A>"),
    TV_ROW('r', DWGSpaceCharWidth, "<Cmd:LO,A>"),
    TV_ROW('b', DWGSAVE_ExplodeDimensions, "<Cmd:SA,A>"),
    TV_ROW('b', DWGSAVE_ToMTEXT, "<Cmd:SA,A>"),
    TV_ROW('b', DWGSAVE_ExplodeComponentHiddenLayers, "<Cmd:SA,A>"),
    TV_ROW('b', DWGSaveStripZ, "<Cmd:SA,A>"),
    TV_ROW('b', ConvertZQDtoDWG_WhiteToBlack, "<Cmd:SA,A>"),

    DescribedTitle("\n;;** File Paths **\n"),
    TV_ROW('s', DrawingPath, "Drawing (ZQD) <ListBrowsePath><Cmd:FP,D>"),
    TV_ROW('s', ComponentPath, "<ListBrowsePath><Cmd:FP,C>"),
    TV_ROW('s', FontPath, "<ListBrowsePath><Cmd:FP,F>"),
    TV_ROW('s', JobPath, "<ListBrowsePath><Cmd:FP,J>"),
    TV_ROW('s', HatchPath, "<ListBrowsePath><Cmd:FP,H>"),
    TV_ROW('s', ImportPath, "<ListBrowsePath>"),
    TV_ROW('s', CMPPath, "<ListBrowsePath>"),
    TV_ROW('s', ATBPath, "<ListBrowsePath><Cmd:FP,T>"),
    TV_ROW('s', PlotPath, "<ListBrowsePath><Cmd:FP,P>"),
    TV_ROW('s', EPSPath, "<ListBrowsePath>"),
    TV_ROW('s', KSDPath, "<ListBrowsePath><Cmd:FP,G>"),
    TV_ROW('s', DWGPath, "<ListBrowsePath><Cmd:FP,D>"),
    TV_ROW('s', DXFPath, "<ListBrowsePath><Cmd:FP,X>"),
    TV_ROW('s', SHXPath, "<ListBrowsePath>"),
    TV_ROW('s', MVDPath, "<ListBrowsePath><Cmd:FP,V>"),
    TV_ROW('s', MNUPath, "<ListBrowsePath><Cmd:FP,M>"),
    TV_ROW('s', ShellPath, "<ListBrowsePath><Cmd:FP,S>"),
    TV_ROW('s', ImagePath, "<ListBrowsePath><Cmd:FP,E>"),
    TV_ROW('s', BatchPath, "<ListBrowsePath><Cmd:FP,B>"),
    TV_ROW('s', MiscPath, "<ListBrowsePath><Cmd:FP,I>"),
    TV_ROW('s', ASCIIPath, "<Cmd:F2>"),
    TV_ROW('s', AutoSavePath, "Empty=Backup folder under DrawingPath<ListBrowsePath><Cmd:FP,K>"),
    TV_ROW('s', IncSavePath, "Empty=INCSAVE folder under DrawingPath<ListBrowsePath>"),
    TV_ROW('s', CFGPath, "<ListBrowsePath>"),
    TV_ROW('s', TextTablePath, "<ListBrowsePath><Cmd:FP,D>"),

    Title("\n;Menu/Prompt Font\n"),
    TV_ROW('b', VideoMenu, "<Cmd:VM>"),
    TV_ROW('s', MenuName, "<Cmd:LV>"),
    TV_ROW('s', MenuFont, "<ListMenuFont><Cmd:DI,F,F>"),
    TV_ROW('i', MenuFontSize, FONT_SIZES "<Cmd:DI,F,Z>"),
    TV_ROW('c', MenuTextColor, "<ListColor><Cmd:DI,F,T>"),
    TV_ROW('c', MenuBackgroundColor, "<ListColor><Cmd:DI,F,B>"),
    TV_ROW('s', PromptFont, "<ListMenuFont><Cmd:DI,F,P>"),
    TV_ROW('i', PromptFontSize, FONT_SIZES "<Cmd:DI,F,S>"),
    TV_ROW('i', PromptFontYOffset, ""),
    TV_ROW('i', PromptCellWidthFactor, ""),
    TV_ROW('i', PromptCursorOffset, "Range -5..5"),

    Title("\n;Quick Select / Highlight\n"),
    TV_ROW('b', DeselectAfterMove, "<Cmd:QS>"),
    TV_ROW('b', AbortAfterMove, "<Cmd:QS>"),
    TV_ROW('b', DisableImplicitMove, "<Cmd:QS>"),
    TV_ROW('b', DeselectOnMiss, "<Cmd:QS>"),
    TV_ROW('b', AllowCrossing, "<Cmd:QS>"),
    TV_ROW('b', AllowImplicitSelectionWindow, "<Cmd:QS>"),
    TV_ROW('b', AddToSelection, "<Cmd:QS>"),
    TV_ROW('b', Highlight, "<Cmd:HI>"),
    TV_ROW('c', HighlightColor, "<ListColor><Cmd:DI,H,C>"),
    TV_ROW('c', PromptHighlightColor, "<ListColor><Cmd:DI,H,P>"),
    TV_ROW('b', DarkerPromptBackground, "<Cmd:DI,F,D>"),
    TV_ROW('b', Dither, "<Cmd:DI,H,D>"),
    TV_ROW('i', DitherLtypeIndex, "Index Range:(1-9)<Cmd:DI,H,L>"),
    TV_ROW('b', QuickSelectFilterOnly, "<Cmd:SE,Q>"),

    Title("\n;Export Image\n"),
    TV_ROW('i', ImageWidth, "<Cmd:SA,I/XP>"),
    TV_ROW('i', ImageHeight, "<Cmd:SA,I/XP>"),
    TV_ROW('i', ImageSave, "0=File, 1=Clipboard, 2=Attach to email<Cmd:SA,I/XP>"),
    TV_ROW('b', ImageInColor, "TRUE=Color, FALSE=Grayscale<Cmd:SA,I/XP>"),
    TV_ROW('i', ImageBackgroundColor, "0=Black, 1=White, 2=Current BkGrnd color<ListColor><Cmd:SA,I/XP>"),

    Title("\n;Snaps\n"),
    TV_ROW('b', ComponentSnap, ""),
    TV_ROW('b', ViewportSnap, "<Cmd:All Snaps>"),
    TV_ROW('b', XRefSnap, "<Cmd:All Snaps>"),
    TV_ROW('b', DimensionSnap, ""),
    TV_ROW('b', ImageSnap, ""),
    TV_ROW('b', HatchSnap, ""),
    TV_ROW('b', TextSnap, ""),

    Title("\n;;Snap Offset\n"),
    TV_ROW('r', SnapOffsetDist, "<Cmd:SF>"),
    TV_ROW('b', SnapOffsetAltB1, "<Cmd:SF>"),
    TV_ROW('b', SnapOffsetAltB3, "<Cmd:SF>"),
    TV_ROW('b', SnapOffsetAltB1CurrentPoint, "<Cmd:SF>"),
    TV_ROW('b', SnapOffsetAutoAlignAngleToObject, "<Cmd:SF>"),
    TV_ROW('b', SnapOffsetAltWheel, "<Cmd:SF>"),
    TV_ROW('b', SnapOffsetCtrlWheel, "<Cmd:SF>"),
    TV_ROW('b', SnapOffsetCtrlAltWheel, "<Cmd:SF>"),
    TV_ROW('b', UseSnapOffsetTrapAngle, "<Cmd:SF>"),
    TV_ROW('b', ClearSnapOffsetNodesAfterClick, "<Cmd:SF>"),

    Title("\n;;Auto Snaps\n"),
    TV_ROW('b', SnapBox, ""),
    TV_ROW('b', AutoSnapOptions, "<Cmd:/ASO>"),
    TV_ROW('b', AutoSnapMode, "<Cmd:AS>"),
    TV_ROW('b', AutoSnapTabForStickySnaps, "<Cmd:~AS>"),
    TV_ROW('b', AutoSnapTabForStickySnapsAllowNested, "<Cmd:~AS>"),
    TV_ROW('i', AutoSnapShowSnaps, "1=All, 2=When Near, 3=Closest One, 4=None<Cmd:~AS>"),
    TV_ROW('b', AutoSnapSkipShortObjects, "<Cmd:~AS>"),
    TV_ROW('b', AutoSnapCtrlKeyToggle, "<Cmd:~AS>"),
    TV_ROW('b', AutoSnapEndPoint, "<Cmd:~AS>"),
    TV_ROW('b', AutoSnapObject, "<Cmd:~AS>"),
    TV_ROW('b', AutoSnapMidpoint, "<Cmd:~AS>"),
    TV_ROW('b', AutoSnapIntersection, "<Cmd:~AS>"),
    TV_ROW('b', AutoSnapPercentage, "<Cmd:~AS>"),
    TV_ROW('b', AutoSnapDistance, "<Cmd:~AS>"),
    TV_ROW('r', SnapDistanceValue, "<Cmd:~AS>"),
    TV_ROW('b', AutoSnapQuadrant, "<Cmd:~AS>"),
    TV_ROW('b', AutoSnapTangent, "<Cmd:~AS>"),
    TV_ROW('b', AutoSnapPerp, "<Cmd:~AS>"),
    TV_ROW('b', AutoSnapCenter, "<Cmd:~AS>"),
    TV_ROW('r', AutoSnapTolerance, "<Cmd:~AS>"),
    TV_ROW('r', AutoSnapPreviewDelay, "<Cmd:~AS>"),
    TV_ROW('r', AutoSnapShortObjSize, "<Cmd:~AS>"),
    TV_ROW('s', PreDefinedA, "<Cmd:~AS>"),
    TV_ROW('s', ButtonNameA, "<Cmd:~AS>"),
    TV_ROW('s', PreDefinedB, "<Cmd:~AS>"),
    TV_ROW('s', ButtonNameB, "<Cmd:~AS>"),
    TV_ROW('s', PreDefinedC, "<Cmd:~AS>"),
    TV_ROW('s', ButtonNameC, "<Cmd:~AS>"),
    TV_ROW('s', PreDefinedD, "<Cmd:~AS>"),
    TV_ROW('s', ButtonNameD, "<Cmd:~AS>"),
    TV_ROW('b', AutoSnapSetAndExit, "<Cmd:~AS>"),

    Title("\n;;Trap Ortho (OS,T)\n"),
    TV_ROW('b', ShowTrapLine, ""),
    TV_ROW('b', TrapClick, "<Cmd:~OS>"),
    TV_ROW('i', TrapThreshold, "<Cmd:~OS>"),
    TV_ROW('i', TrapLineType, "0=Solid, 1=Dot, 2=Dash<Cmd:~OS>"),
    TV_ROW('c', TrapLineColor, "<ListColor><Cmd:~OS>"),
    TV_ROW('b', OrthoSettingsDlg, "<Cmd:~OS>"),

    Title("\n;Viewports\n"),
    TV_ROW('i', VPBorderType, "0=Rectangle,1=Circle,2=Polyline<Cmd:VP>"),
    TV_ROW('i', VPBorderColor, "<ListColor>"),
    TV_ROW('i', VPPlacement, "0=Drawing, 1=Layout<Cmd:VP>"),
    TV_ROW('b', VPScaleBorder, "<Cmd:VQ>"),
    TV_ROW('b', VPRotateBorder, "<Cmd:VQ>"),
    TV_ROW('i', VPDefaultLayers, "<Cmd:VP>"),
    TV_ROW('b', EscTwiceCancelViewportModes, "<Cmd:VE,VB>"),
    TV_ROW('b', ShowXRefsLayersInViewportLayersMgr, "<Cmd:VQ,VY>"),

    Title("\n;Cursor Info\n"),
    TV_ROW('b', CursorInfo_Offset, ""),
    TV_ROW('b', CursorInfo_AutoSnaps, "<Cmd:SF/AS>"),
    TV_ROW('b', ObjectInfo, "<Cmd:AS>"),

    Title("\n;Miscellaneous\n"),
    TV_ROW('b', MeasureValueCopyToClipboard, "<Cmd:MD>"),
    TV_ROW('r', CurveStepFactor, "range: 0.1 - 10.0"),
    TV_ROW('i', DragDensity, "1 (solid) to 10"),
    TV_ROW('i', HDDragDensity, "1 (solid) to 10"),
    TV_ROW('b', HDDrag, ""),
    TV_ROW('r', HDDragTimeOutSeconds, ""),
    TV_ROW('b', RClickToAccept, "<Cmd:MV/CO/ER>"),
    TV_ROW('s', SubstituteFont, "<ListFont>"),
    TV_ROW('b', ReadKSDHeader, "<Cmd:LO,G>"),
    TV_ROW('s', LinetypeFile, "<ListBrowseLST><Cmd:LO,L>"),
    TV_ROW('r', ScreenDPI, "<Cmd:DI,S>"),
    TV_ROW('b', OIShowBoldColors, "<Cmd:OI>"),
    TV_ROW('b', OIPartialData, "<Cmd:OI>"),
    TV_ROW('b', SaveAllNamedLayers, "<Cmd:SV>"),
    TV_ROW('b', AutoPanOnMiddleButton, ""),
    TV_ROW('b', LoadAsciiBypass, "<Cmd:LA>"),
    TV_ROW('A', LabelAngleRule, "<Cmd:BL>"),
    TV_ROW('i', ExplodeEllipseToArcs, "Range (2-32)<Cmd:OX>"),
    TV_ROW('b', ScaleCircleToEllipse, "<Cmd:SZ>"),
    TV_ROW('b', ScaleArcToEllipticalArc, "<Cmd:SZ>"),
    TV_ROW('b', OffsetUseCurrentProperties, "<Cmd:OT>"),
    TV_ROW('b', MouseScrollWheelEnabled, ""),
    TV_ROW('A', WheelIncAngle, "<Cmd:TE/UG>"),
    TV_ROW('r', WheelIncSize, "<Cmd:TE/UG>"),
    TV_ROW('r', WheelIncSizeMetric, "<Cmd:TE/UG>"),
    TV_ROW('A', WheelIncComponentAngle, ""),
    TV_ROW('r', WheelIncComponentScale, ""),
    TV_ROW('A', WheelIncTextAngle, ""),
    TV_ROW('r', WheelIncTextSize, ""),
    TV_ROW('r', WheelIncTextSizeMetric, ""),
    TV_ROW('b', ZGDynamicZoom, "TRUE=Dynamic Zoom, FALSE=Fixed Zoom<Cmd:ZG>"),
    TV_ROW('r', ZGFixedZoomScale, "<Cmd:ZG>"),
    TV_ROW('b', ShowStatusPrompt, ""),
    TV_ROW('p', FloatEqualTol, ""),
    TV_ROW('b', ShowComponentPreview, "<Cmd:CP>"),
    TV_ROW('b', ShowComponentPopupPreview, "<Cmd:CP>"),
    TV_ROW('b', ShowFontPreview, "<Cmd:FS>"),
    TV_ROW('b', ShowLTypePreview, "<Cmd:LT>"),
    TV_ROW('b', ShowVideoMenuPreview, ""),
    TV_ROW('b', KeepDialogValuesDecimal, "<Cmd:NF,D>"),
    TV_ROW('b', KK_Cut, "<Cmd:KK>"),
    TV_ROW('b', KeepSourceBoundary, "<Cmd:KK>"),
    TV_ROW('b', KeepPasteBoundary, "<Cmd:KK>"),
    TV_ROW('b', ExecutePasteCommand, "<Cmd:KK>"),
    TV_ROW('b', QE_ESC_OK, "<Cmd:QE>"),
    TV_ROW('b', QE_TAB_OK, "<Cmd:QE>"),
    TV_ROW('b', QE_CtrlEnter_OK, "<Cmd:QE>"),
    TV_ROW('b', QE_DelayTextUpdate, "<Cmd:QE>"),
    TV_ROW('r', QE_DelayTextSeconds, "<Cmd:QE>"),
    TV_ROW('b', QE_StartTextIfNotFound, "<Cmd:QE>"),
    TV_ROW('b', QE_ShowIBeamCursor, "<Cmd:QE>"),
    TV_ROW('i', ExportPointDecimalValue, "<Cmd:X3>"),
    TV_ROW('b', AppendCommaToExportedPoints, "<Cmd:X3>"),
    TV_ROW('b', UseUnAssignedZValue, "<Cmd:F2>"),
    TV_ROW('s', UnAssignedZValue, "<Cmd:F2>"),
    TV_ROW('b', ZeroZisUnAssigned, "<Cmd:F2>"),
    TV_ROW('b', OLE_ShowBorder, "<Cmd:IO>"),
    TV_ROW('r', OLECopy_FrameWidth, "<Cmd:/OLECOPY>"),
    TV_ROW('r', OLECopy_FrameHeight, "<Cmd:/OLECOPY>"),
    TV_ROW('i', CheckForUpdatesFrequency, "1=Daily, 7=Weekly, 30=Monthly, 365=Yearly"),
};

const SettingLine kMiscellaneousEnd[] = {
    TV_ROW('b', DblClkEmptySpacePopup, ""),
    TV_ROW('b', ObjectLengthPlaceText, "<Cmd:OL>"),
    TV_ROW('b', ArcLengthDimEndPointMode, "<Cmd:AD>"),
    TV_ROW('b', SpacebarToCycleComponents, "<Cmd:CP>"),
    TV_ROW('b', ShowGridLines, "<Cmd:TT>"),
    TV_ROW('b', TextExplodeMethodMakePersistent, ""),

    Title("\n;Seed Area/Fill/Hatch (IA,IF,IH)\n"),
    TV_ROW('r', SeedFillGapTol, ""),
    TV_ROW('b', SeedFillOffScreenObjects, "<Cmd:IF/IH,U>"),
    TV_ROW('b', IncludeAreaText, "<Cmd:IA>"),
    TV_ROW('b', IncludeAcreText, "<Cmd:IA>"),
    TV_ROW('b', IncludeHectareText, "<Cmd:IA>"),
    TV_ROW('b', IncludePerimeterText, "<Cmd:IA>"),
    TV_ROW('b', PlaceTextWithTextEditor, "<Cmd:IA>"),
    TV_ROW('b', AutoPlaceText, "<Cmd:IA>"),
    TV_ROW('s', AreaPrefixText, "<Cmd:IA>"),
    TV_ROW('s', AreaSuffixText, "<Cmd:IA>"),
    TV_ROW('s', AcrePrefixText, "<Cmd:IA>"),
    TV_ROW('s', AcreSuffixText, "<Cmd:IA>"),
    TV_ROW('s', HectarePrefixText, "<Cmd:IA>"),
    TV_ROW('s', HectareSuffixText, "<Cmd:IA>"),
    TV_ROW('s', PerimeterPrefixText, "<Cmd:IA>"),
    TV_ROW('s', PerimeterSuffixText, "<Cmd:IA>"),
    TV_ROW('i', AreaDecimalValue, "<Cmd:IA>"),
    TV_ROW('i', AcreDecimalValue, "<Cmd:IA>"),
};

const SettingLine kDigitizerStart[] = {
    DescribedTitle("\n;Digitizers\n"),
    TV_ROW('b', TraceMode, "<Cmd:TM>"),
    TV_ROW('r', TraceScale, "<Cmd:RZ>"),
};

const SettingLine kDigitizerMiddle[] = {
    TV_ROW('b', UseRawDigPoint, ""),
};

const SettingLine kLayersToLayoutTabs[] = {
    DescribedTitle("\n;Layers\n"),
    TV_ROW('i', MaxLayers, "1024=1K, 2048=2K, 3072=3K, 4096=4K, 5120=5K"),
    TV_ROW('b', RestoreHiddenLayerStatus, ""),
    TV_ROW('b', RestoreProtectedLayerStatus, ""),
    TV_ROW('b', RestoreNoPrintLayerStatus, ""),
    TV_ROW('b', ActivateProtectedLayers, "<Cmd:LM>"),
    TV_ROW('b', AddToLockedLayer, ""),
    TV_ROW('b', LayerSearchMode, "<Cmd:YD>"),
    TV_ROW('i', MergeConflictMode,
           "1=Retain layer index, 2=Retain layer name (change layer index), 3=Add offset to merged layer"),
    TV_ROW('i', MergeLayerOffset, ""),
    TV_ROW('i', LayerStateLoadMethod, "1 = Complete overwrite, 2=Merge&Overwrite, 3=Merge"),
    TV_ROW('b', MoveLayerNameWithData, "<Cmd:LM/YD>"),

    DescribedTitle("\n;Printing\n"),
    TV_ROW('b', Collate, "<Cmd:DP>"),
    TV_ROW('b', ReversePrintOrder, "<Cmd:DP>"),
    TV_ROW('b', PrintMessage, "<Cmd:DP>"),
    TV_ROW('b', PDFMultiPage, "<Cmd:DP>"),
    TV_ROW('b', PDF_SaveAsDialog, "<Cmd:DP>"),
    TV_ROW('b', ViewPDFMessage, "<Cmd:DP>"),
    TV_ROW('i', PrintDelay, "<Cmd:DP>"),
    TV_ROW('b', PreviewWhiteBackground, ""),

    DescribedTitle("\n;Warnings/Messages\n"),
    TV_ROW('b', WarningBeep, "<HID:70001>"),
    TV_ROW('i', WarningObjectNotFound, WARNING_LEVELS),
    TV_ROW('i', WarningTrimToPoint, WARNING_LEVELS),
    TV_ROW('i', WarningUnlockLayer, WARNING_LEVELS),
    TV_ROW('i', WarningLockLayerAddAttempt, WARNING_LEVELS),
    TV_ROW('i', WarningLockLayerMakeCurrentAttempt, WARNING_LEVELS),
    TV_ROW('i', WarningDrawingLoadHiddenLayers, WARNING_LEVELS),
    TV_ROW('i', WarningDisplayXORoff, WARNING_LEVELS),
    TV_ROW('i', WarningDisplayXREFoff, WARNING_LEVELS),
    TV_ROW('b', WarningXREFDeleted, "<HID:70001>"),
    TV_ROW('i', WarningDisplayXORAfterDL, WARNING_LEVELS),
    TV_ROW('i', WarningLoadReadOnly, WARNING_LEVELS),
    TV_ROW('i', WarningFilletFailed, WARNING_LEVELS),
    TV_ROW('i', WarningHideCurrentLayer, WARNING_LEVELS),
    TV_ROW('b', WarningDrawingLoadMergeOrTab, "<HID:70001>"),
    TV_ROW('b', WarningXRefsNotFound, "<HID:70001>"),
    TV_ROW('b', WarningNetworkOffline, "<HID:70001>"),
    TV_ROW('b', WarningShowDWGReport, "<HID:70001>"),
    TV_ROW('b', WarningBugReportCopiedToClipboard, "<Cmd:FB>"),

    DescribedTitle("\n;;** Messages **\n"),
    TV_ROW('b', ShowClipboardListDialog, "<Cmd:KP>"),
    TV_ROW('b', ShowLayerMergeConflictReport, ""),
    TV_ROW('b', ShowUnnamedLayerDialog, "<Cmd:F2>"),

    DescribedTitle("\n;Advanced\n"),
    TV_ROW('b', BlotOutDimenTextOnly, ""),
    TV_ROW('i', BlotOutTextRoundedCorners, "0=Off, 1=Small, 2=Medium, 3=Large"),
    TV_ROW('b', DisplayXOR, "<Cmd:AQ>"),
    TV_ROW('b', HideCurrentLayerAllowed, ""),
    TV_ROW('b', HideOriginPt, ""),
    TV_ROW('b', ShowTINSurfaceAsFill, ""),
    TV_ROW('b', MultiTrimIncludeNonIntersectingLines, "<Cmd:MT>"),
    TV_ROW('b', AllowZeroLengthLines, ""),
    TV_ROW('b', RotateHorVerDims, "<HID:70002>"),
    TV_ROW('b', XRefPlacementMode, "<Cmd:XR>"),
    TV_ROW('b', UseRegularExpression, "<Cmd:TG>"),

    DescribedTitle("\n;;** Layout Tabs **\n"),
    TV_ROW('b', MakeLayoutTabCopy, ""),
    TV_ROW('b', OnLayoutTabShowAllLayers, ""),
    TV_ROW('b', MaintainSeparateLayoutLayers, ""),
};

const SettingLine kSurveyPoints[] = {
    DescribedTitle("\n;Tessaline\n"),
    TV_ROW('i', DuplicatePtNumberOption,
           "1=Allow duplicate pt numbers, 2=Renumber duplicates, 3=Remove the new duplicate points"),
    TV_ROW('b', DuplicatePtNumber_DontAsk, ""),
    TV_ROW('b', MoveLabelsToPointLayer, "<Cmd:LG>"),
};

const SettingLine kFilterAndLastPrint[] = {
    Title("\n;- Filter Settings\n"),     TV_ROW('b', FilterMode, ""),
    TV_ROW('i', FilterEntity, ""),       TV_ROW('i', FilterColor, ""),
    TV_ROW('i', FilterLayer, ""),        TV_ROW('i', FilterType, ""),
    TV_ROW('i', FilterWidth, ""),        TV_ROW('r', FilterSize, ""),
    TV_ROW('s', FilterFont, ""),         TV_ROW('s', FilterName, ""),

    Title("\n;- Last Print Settings\n"), TV_ROW('L', LastPrintOriginX, ""),
    TV_ROW('L', LastPrintOriginY, ""),   TV_ROW('r', LastPrintScale, ""),
    TV_ROW('b', LastPrintRotate90, ""),  TV_ROW('i', LastPrintRotateAngle, ""),
};

}  // namespace

int CConfiguration::WriteSystemSettings(QString& out) {
  ConfigServices& services = GetConfigServices();
  out += QStringLiteral("\n\n; --- SYSTEM SETTINGS - not saved with the drawing\n\n");
  WriteSettingLines(*this, out, kAutoSaveAndPaths);

  // The all-settings dialog's read-back also hands the frequency to the updater.
  if (ReloadInProgress)
    WriteRegInt(QStringLiteral("Updates"), QStringLiteral("Frequency"), CheckForUpdatesFrequency);

  WriteSettingLines(*this, out, kMiscellaneousEnd);
  if (IncludeFieldToFinishKeys)
    services.WriteFieldToFinishKeys(*this, out);

  if (services.DigitizerMenuListExists()) {
    WriteSettingLines(*this, out, kDigitizerStart);
    // Computed for the line (2 while the context follows dialogs): not reachable by name.
    WriteIntValue(out, QStringLiteral("WintabMode"), DigitizerAutoMode ? 2 : DigitizerMode,
                  QStringLiteral("0=Off, 1=On, 2=Auto<Cmd:DM,W>"));
    WriteSettingLines(*this, out, kDigitizerMiddle);
    const CFPoint low = ActiveArea.BottomLeft();
    const CFPoint high = ActiveArea.TopRight();
    out += QString::asprintf("ActiveAreaLL=%1.7f,%1.7f;<Cmd:AA>\n", low.x, low.y);
    out += QString::asprintf("ActiveAreaUR=%1.7f,%1.7f;<Cmd:AA>\n", high.x, high.y);
    WriteStringSetting(out, QStringLiteral("DigMenuName"), &DigMenuName, QStringLiteral("<Cmd:DM,L>"));
    services.WriteDigitizerMenus(out);
  }

  WriteSettingLines(*this, out, kLayersToLayoutTabs);
  if (GetShowSurveyCommands())
    WriteSettingLines(*this, out, kSurveyPoints);
  WriteSettingLines(*this, out, kFilterAndLastPrint);
  return 1;
}
