#pragma once
// The project-file reader and writer, as far as the access filter drives them. The file formats'
// own operations (file information, target version, problems found) join them with the readers.
class XAccessFilter;
class XDataFactory;

class XDataReader {
public:
  // Takes the project's access filter before a read; 0 to go on, anything else stops the read
  // and is passed on.
  virtual int Begin(XAccessFilter* filter) = 0;
  // Reads the project into the factory; codes below 10 mean success.
  virtual int Read(XDataFactory* factory) = 0;

protected:
  ~XDataReader() = default;
};

class XDataWriter {
public:
  // Starts writing with the project's access filter; 0 to go on, anything else stops the save.
  virtual int Begin(XAccessFilter* filter) = 0;
  // Writes the factory's project; returns the writer's result code.
  virtual int Write(XDataFactory* factory) = 0;

protected:
  ~XDataWriter() = default;
};
