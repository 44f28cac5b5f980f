-- Bank SHA: the participant code the composed messages are addressed to,
-- and the counters the templates of 020 to 050 name. Under
-- 唯一序号取值规则 "0" every composed message takes the next value.
insert into ParamInfo (ParamID, ParamName, ParamValue, paramdesc, paramtype, paramorder) values
  ('SHA', '参与者行号',     '313290000017',         '被测参与者行号(报文接收方)',     null, 20),
  ('SHA', '通信级标识号',   '1',                    '报文头通信级标识号计数器',       'a',  21),
  ('SHA', '通信级参考号',   '20130101000000000001', '报文头通信级参考号计数器',       'a',  22),
  ('SHA', '报文标识号序号', '1',                    '报文标识号(MsgId)计数器',        'a',  23),
  ('SHA', '明细标识号序号', '2013010100000001',     '明细标识号(TxId)计数器',         'a',  24),
  ('SHA', 'cmt报文序号',    '1',                    '一代报文头报文标识号计数器',     'a',  25),
  ('SHA', 'cmt支付交易序号', '1',                   '一代支付交易序号计数器',         'a',  26);
