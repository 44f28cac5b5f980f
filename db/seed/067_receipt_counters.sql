-- Bank SHA: the counters and values the receipt templates name. Receipt
-- message identifiers count from 50000001 so they stay apart from those of
-- composed messages (报文标识号序号).
insert into ParamInfo (ParamID, ParamName, ParamValue, paramdesc, paramtype, paramorder) values
  ('SHA', '回执报文标识号序号', '50000001',             '回执报文标识号(MsgId)计数器',   'a', 40),
  ('SHA', '回执通信级标识号',   '50000001',             '一代报文990回执通信级标识号计数器', 'a', 41),
  ('SHA', '回执通信级参考号',   '20130101500000000001', '一代报文990回执通信级参考号计数器', 'a', 42),
  ('SHA', '轧差场次',           '01',                   '通用处理确认报文(900)轧差场次', null, 43);
