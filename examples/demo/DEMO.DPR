program Demo;

uses
  Forms,
  Main in 'MAIN.PAS' {MainForm},
  Greeting in 'GREETING.PAS';

begin
  Application.CreateForm(TMainForm, MainForm);
  Application.Run;
end.
