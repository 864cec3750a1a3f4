{ Free Pascal's own writer for the text-to-binary benchmark: ObjectTextToBinary on the form
  text, written as a form file (the 16-bit resource entry header named after the root class,
  then the form stream). }
program textdfm;

{$mode objfpc}{$H+}

uses
  Classes, SysUtils;

var
  Input, Output: TFileStream;
  Stream: TMemoryStream;
  ClassName: ShortString;
  Header: array of Byte;
  Len: LongWord;
  I: Integer;

begin
  if ParamCount <> 2 then
  begin
    WriteLn(StdErr, 'Usage: textdfm FORM.TXT FORM.DFM');
    Halt(2);
  end;
  Input := TFileStream.Create(ParamStr(1), fmOpenRead or fmShareDenyNone);
  Stream := TMemoryStream.Create;
  try
    ObjectTextToBinary(Input, Stream);
    Stream.Position := 4;
    Stream.ReadBuffer(ClassName, 1);
    Stream.ReadBuffer(ClassName[1], Length(ClassName));
    ClassName := UpperCase(Copy(ClassName, 1, 63));
    SetLength(Header, 3 + Length(ClassName) + 1 + 2 + 4);
    Header[0] := $FF;
    Header[1] := 10;
    Header[2] := 0;
    for I := 1 to Length(ClassName) do
      Header[2 + I] := Ord(ClassName[I]);
    Header[3 + Length(ClassName)] := 0;
    Header[4 + Length(ClassName)] := $30;
    Header[5 + Length(ClassName)] := $10;
    Len := Stream.Size;
    for I := 0 to 3 do
      Header[6 + Length(ClassName) + I] := (Len shr (8 * I)) and $FF;
    Output := TFileStream.Create(ParamStr(2), fmCreate);
    try
      Output.WriteBuffer(Header[0], Length(Header));
      Output.WriteBuffer(Stream.Memory^, Stream.Size);
    finally
      Output.Free;
    end;
  finally
    Stream.Free;
    Input.Free;
  end;
end.
