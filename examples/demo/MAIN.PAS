unit Main;

interface

uses
  SysUtils, WinTypes, WinProcs, Classes, Graphics, Controls, Forms, Dialogs, StdCtrls,
  Greeting;

type
  TMainForm = class(TForm)
    Label1: TLabel;
    procedure FormCreate(Sender: TObject);
  end;

var
  MainForm: TMainForm;

implementation

{$R *.DFM}

procedure TMainForm.FormCreate(Sender: TObject);
begin
  Label1.Caption := GreetingText('Oriel');
end;

end.
