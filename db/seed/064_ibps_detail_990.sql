-- ccms.990.001.02 通信级确认报文: the body rows of the 990 that confirms every
-- received message. The values of OrigSndr, OrigSndDt, MT, MsgId, MsgRefId
-- and MsgPrcCd come from the received header and the receipt settings.
-- ccms.990.001.02.
insert into ibpsDetail (IbpsType, 顺序, Tag, 要素名称, Kind, Indent, 默认值, 特殊标记, 特殊标记参数, 是否强制项, ListGroup, ChildListGroup) values
  ('990', 1, '<ComConf>', '通信级确认报文', 1, 1, '', '', '', '', 0, 0),
  ('990', 2, '<ConfInf>', '确认信息', 1, 2, '', '', '', '', 0, 0),
  ('990', 3, 'OrigSndr', '报文发起人', 0, 3, '', '', '', 'M', 0, 0),
  ('990', 4, 'OrigSndDt', '报文发起日期', 0, 3, '', '', '', 'M', 0, 0),
  ('990', 5, 'MT', '报文类型代码', 0, 3, '', '', '', 'M', 0, 0),
  ('990', 6, 'MsgId', '通信级标识号', 0, 3, '', '', '', 'M', 0, 0),
  ('990', 7, 'MsgRefId', '通信级参考号', 0, 3, '', '', '', 'M', 0, 0),
  ('990', 8, 'MsgPrcCd', '处理状态', 0, 3, 'PR00', '', '', 'M', 0, 0),
  ('990', 9, '</ConfInf>', '确认信息', 1, 2, '', '', '', '', 0, 0),
  ('990', 10, '</ComConf>', '通信级确认报文', 1, 1, '', '', '', '', 0, 0);
