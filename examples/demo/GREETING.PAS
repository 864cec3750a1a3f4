unit Greeting;

interface

function GreetingText(const Name: string): string;

implementation

function GreetingText(const Name: string): string;
begin
  Result := 'Hello from ' + Name;
end;

end.
