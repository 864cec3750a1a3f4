// The classes of the component library that its registry knows, one class a line:
//
//   CLASS  PARENT  UNIT  PROPERTIES
//
// PARENT is the parent type's name ("-" for a type without one); TObject carries no type
// information of its own, so it is named as TPersistent's parent but is not a class here.
// PROPERTIES are the properties the class itself publishes, in declaration order, each
// "Name: kind Type" and separated by ";"; kind is one of integer, char, enumeration, float,
// string, set, class, method. A class lists the inherited properties it publishes again
// (the edit and button classes publish the protected ones of their ancestors). Only the
// class-typed properties are written down: they are the ones that bring further units into
// a unit that uses the class. "#" starts a comment. Names are matched ignoring ASCII case.
#include "platform/class_registry.h"

namespace oriel {

// The header's extern declaration gives this constant external linkage; without the include it
// would be private to this file. The text is a raw string, so it must not contain a closing
// parenthesis followed by a double quote. As the table stands, each parent other than TObject has
// its own line above its children's. Properties add up along the parents: TBitBtn lists only
// Glyph, but TButton brings Font and PopupMenu, so its published properties are Font, PopupMenu,
// Glyph, whose types lie in the units Graphics and Menus.
const char* const ComponentLibraryClassTable = R"(
# Classes
TPersistent          TObject              Classes
TComponent           TPersistent          Classes
TStrings             TPersistent          Classes
TStringList          TStrings             Classes

# Graphics
TGraphicsObject      TPersistent          Graphics
TFont                TGraphicsObject      Graphics
TPen                 TGraphicsObject      Graphics
TBrush               TGraphicsObject      Graphics
TCanvas              TPersistent          Graphics  Brush: class TBrush; Font: class TFont; Pen: class TPen
TGraphic             TPersistent          Graphics
TBitmap              TGraphic             Graphics
TIcon                TGraphic             Graphics
TMetafile            TGraphic             Graphics
TPicture             TPersistent          Graphics

# Controls
TControl             TComponent           Controls
TWinControl          TControl             Controls
TGraphicControl      TControl             Controls
TCustomControl       TWinControl          Controls
THintWindow          TCustomControl       Controls  # unsure: may be declared in Forms

# Menus
TMenuItem            TComponent           Menus
TMenu                TComponent           Menus     Items: class TMenuItem
TMainMenu            TMenu                Menus
TPopupMenu           TMenu                Menus

# Forms
TControlScrollBar    TPersistent          Forms
TScrollingWinControl TWinControl          Forms
TScrollBox           TScrollingWinControl Forms     Font: class TFont; HorzScrollBar: class TControlScrollBar; PopupMenu: class TPopupMenu; VertScrollBar: class TControlScrollBar
TForm                TScrollingWinControl Forms     ActiveControl: class TWinControl; Font: class TFont; HorzScrollBar: class TControlScrollBar; Icon: class TIcon; Menu: class TMainMenu; PopupMenu: class TPopupMenu; VertScrollBar: class TControlScrollBar
TApplication         TComponent           Forms
TScreen              TComponent           Forms

# StdCtrls
TCustomGroupBox      TCustomControl       StdCtrls
TGroupBox            TCustomGroupBox      StdCtrls  Font: class TFont; PopupMenu: class TPopupMenu
TCustomLabel         TGraphicControl      StdCtrls
TLabel               TCustomLabel         StdCtrls  FocusControl: class TWinControl; Font: class TFont; PopupMenu: class TPopupMenu
TCustomEdit          TWinControl          StdCtrls
TEdit                TCustomEdit          StdCtrls  Font: class TFont; PopupMenu: class TPopupMenu
TCustomMemo          TCustomEdit          StdCtrls
TMemo                TCustomMemo          StdCtrls  Font: class TFont; Lines: class TStrings; PopupMenu: class TPopupMenu
TCustomComboBox      TWinControl          StdCtrls
TComboBox            TCustomComboBox      StdCtrls  Font: class TFont; Items: class TStrings; PopupMenu: class TPopupMenu
TButtonControl       TWinControl          StdCtrls
TButton              TButtonControl       StdCtrls  Font: class TFont; PopupMenu: class TPopupMenu
TCustomCheckBox      TButtonControl       StdCtrls
TCheckBox            TCustomCheckBox      StdCtrls  Font: class TFont; PopupMenu: class TPopupMenu
TRadioButton         TButtonControl       StdCtrls  Font: class TFont; PopupMenu: class TPopupMenu
TCustomListBox       TWinControl          StdCtrls
TListBox             TCustomListBox       StdCtrls  Font: class TFont; Items: class TStrings; PopupMenu: class TPopupMenu
TScrollBar           TWinControl          StdCtrls  PopupMenu: class TPopupMenu

# ExtCtrls
TShape               TGraphicControl      ExtCtrls  Brush: class TBrush; Pen: class TPen
TPaintBox            TGraphicControl      ExtCtrls  Font: class TFont; PopupMenu: class TPopupMenu
TImage               TGraphicControl      ExtCtrls  Picture: class TPicture; PopupMenu: class TPopupMenu
TBevel               TGraphicControl      ExtCtrls
TTimer               TComponent           ExtCtrls
TCustomPanel         TCustomControl       ExtCtrls
TPanel               TCustomPanel         ExtCtrls  Font: class TFont; PopupMenu: class TPopupMenu
TPage                TCustomControl       ExtCtrls
TNotebook            TCustomControl       ExtCtrls  Font: class TFont; Pages: class TStrings; PopupMenu: class TPopupMenu
THeader              TCustomControl       ExtCtrls  Font: class TFont; PopupMenu: class TPopupMenu; Sections: class TStrings
TCustomRadioGroup    TCustomGroupBox      ExtCtrls
TRadioGroup          TCustomRadioGroup    ExtCtrls  Font: class TFont; Items: class TStrings; PopupMenu: class TPopupMenu

# Buttons
TBitBtn              TButton              Buttons   Glyph: class TBitmap
TSpeedButton         TGraphicControl      Buttons   Font: class TFont; Glyph: class TBitmap

# Mask
TCustomMaskEdit      TCustomEdit          Mask
TMaskEdit            TCustomMaskEdit      Mask      Font: class TFont; PopupMenu: class TPopupMenu

# Grids
TCustomGrid          TCustomControl       Grids
TDrawGrid            TCustomGrid          Grids     Font: class TFont; PopupMenu: class TPopupMenu
TStringGrid          TDrawGrid            Grids
TInplaceEdit         TCustomMaskEdit      Grids

# Outline
TCustomOutline       TCustomGrid          Outline
TOutline             TCustomOutline       Outline   Font: class TFont; Lines: class TStrings; PictureClosed: class TBitmap; PictureLeaf: class TBitmap; PictureMinus: class TBitmap; PictureOpen: class TBitmap; PicturePlus: class TBitmap; PopupMenu: class TPopupMenu

# Tabs
TScroller            TCustomControl       Tabs
TTabSet              TCustomControl       Tabs      Font: class TFont; PopupMenu: class TPopupMenu; Tabs: class TStrings

# Dialogs
TCommonDialog        TComponent           Dialogs
TOpenDialog          TCommonDialog        Dialogs   HistoryList: class TStrings
TSaveDialog          TOpenDialog          Dialogs
TColorDialog         TCommonDialog        Dialogs   CustomColors: class TStrings
TFontDialog          TCommonDialog        Dialogs   Font: class TFont
TPrinterSetupDialog  TCommonDialog        Dialogs
TPrintDialog         TCommonDialog        Dialogs
TFindDialog          TCommonDialog        Dialogs
TReplaceDialog       TFindDialog          Dialogs

# DB: sessions, databases, data sets, the field base class and data sources
TSession             TComponent           DB
TDatabase            TComponent           DB        Params: class TStrings
TDataSet             TComponent           DB
TDBDataSet           TDataSet             DB        # unsure: may be declared in DBTables
TFieldDefs           TObject              DB
TField               TComponent           DB
TDataSource          TComponent           DB        DataSet: class TDataSet

# DBTables: tables, queries, stored procedures and the field classes
TParams              TPersistent          DBTables
TTable               TDBDataSet           DBTables  FieldDefs: class TFieldDefs; MasterSource: class TDataSource  # unsure: FieldDefs may be public only
TQuery               TDBDataSet           DBTables  DataSource: class TDataSource; Params: class TParams; SQL: class TStrings
TStoredProc          TDBDataSet           DBTables  Params: class TParams
TBatchMove           TComponent           DBTables  Destination: class TTable; Mappings: class TStrings; Source: class TDataSet
TStringField         TField               DBTables  # unsure for every field class: may be declared in DB
TNumericField        TField               DBTables
TIntegerField        TNumericField        DBTables
TSmallintField       TIntegerField        DBTables
TWordField           TIntegerField        DBTables
TFloatField          TNumericField        DBTables
TCurrencyField       TFloatField          DBTables
TBCDField            TNumericField        DBTables
TBooleanField        TField               DBTables
TDateTimeField       TField               DBTables
TDateField           TDateTimeField       DBTables
TTimeField           TDateTimeField       DBTables
TBinaryField         TField               DBTables
TBytesField          TBinaryField         DBTables
TVarBytesField       TBytesField          DBTables
TBlobField           TField               DBTables
TMemoField           TBlobField           DBTables
TGraphicField        TBlobField           DBTables

# DBCtrls
TDBText              TCustomLabel         DBCtrls   DataSource: class TDataSource; Font: class TFont; PopupMenu: class TPopupMenu
TDBEdit              TCustomMaskEdit      DBCtrls   DataSource: class TDataSource; Font: class TFont; PopupMenu: class TPopupMenu
TDBCheckBox          TCustomCheckBox      DBCtrls   DataSource: class TDataSource; Font: class TFont; PopupMenu: class TPopupMenu
TDBComboBox          TCustomComboBox      DBCtrls   DataSource: class TDataSource; Font: class TFont; Items: class TStrings; PopupMenu: class TPopupMenu
TDBListBox           TCustomListBox       DBCtrls   DataSource: class TDataSource; Font: class TFont; Items: class TStrings; PopupMenu: class TPopupMenu
TDBRadioGroup        TCustomRadioGroup    DBCtrls   DataSource: class TDataSource; Font: class TFont; Items: class TStrings; PopupMenu: class TPopupMenu; Values: class TStrings
TDBMemo              TCustomMemo          DBCtrls   DataSource: class TDataSource; Font: class TFont; PopupMenu: class TPopupMenu
TDBImage             TCustomControl       DBCtrls   DataSource: class TDataSource; Font: class TFont; PopupMenu: class TPopupMenu
TDBNavigator         TCustomPanel         DBCtrls   DataSource: class TDataSource; PopupMenu: class TPopupMenu
TNavButton           TSpeedButton         DBCtrls

# DBGrids
TCustomDBGrid        TCustomGrid          DBGrids
TDBGrid              TCustomDBGrid        DBGrids   DataSource: class TDataSource; Font: class TFont; PopupMenu: class TPopupMenu; TitleFont: class TFont

# DBLookup
TDBLookupCombo       TCustomEdit          DBLookup  DataSource: class TDataSource; Font: class TFont; LookupSource: class TDataSource; PopupMenu: class TPopupMenu
TDBLookupList        TCustomDBGrid        DBLookup  DataSource: class TDataSource; Font: class TFont; LookupSource: class TDataSource; PopupMenu: class TPopupMenu
TPopupGrid           TDBLookupList        DBLookup
TComboButton         TSpeedButton         DBLookup  # unsure: may be declared in Buttons

# VBX controls
TVBXControl          TWinControl          VBXCtrl
TBiPict              TVBXControl          BiPict    # unsure: the unit of the sample VBX
TBiSwitch            TVBXControl          Switch    # unsure: the unit of the sample VBX
)";

} // namespace oriel
