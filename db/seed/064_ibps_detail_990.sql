-- ccms.990.001.02 通信级确认报文: the body rows of the 990 that confirms every
-- received message. The receipt engine writes one element per row and takes
-- OrigSndr, OrigSndDt, MT, MsgId, MsgRefId and MsgPrcCd from the received
-- header and the receipt settings, whatever the row holds. The defaults
-- below serve the 990 window: a confirmation of a 121 the bank under test
-- sent today, communication id 20130101000000000001 as a placeholder.
insert into ibpsDetail (IbpsType,顺序,Tag,oldtag,要素名称,Kind,Indent,默认值,特殊标记,特殊标记参数,格式,长度,是否强制项,属性符号,加签要素,DisplayWidth,DisplayFlag,DisplayName,AdditionFlag,BusinessType,BusinessKind,CMTTag,ListGroup,ChildListGroup,Xml类型,LoadingCheckFlag,LoadingCheckField,循环体) values
('990', 1, '<ComConf>', '', '<ComConf>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'ComConfV01', '', '', ''),
('990', 2, '<ConfInf>', '', '<ConfInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'ConfInfV01', '', '', ''),
('990', 3, 'OrigSndr', '', '报文发起人', 0, 3, '', '1', '参与者行号', '', '14', 'M', '', 0, 136, 1, '', 0, '', '', '', 0, 0, 'Max14Text', '', '', ''),
('990', 4, 'OrigSndDt', '', '报文发起日期', 0, 3, '', 't', 'yyyymmdd', '', '8', 'M', '', 0, 88, 1, '', 0, '', '', '', 0, 0, 'Max8Text', '', '', ''),
('990', 5, 'MT', '', '报文类型代码', 0, 3, 'beps.121.001.01', '0', '', '', '20', 'M', '', 0, 184, 1, '', 0, '', '', '', 0, 0, 'Max20Text', '', '', ''),
('990', 6, 'MsgId', '', '通信级标识号', 0, 3, '20130101000000000001', '0', '', '', '20', 'M', '', 0, 184, 1, '', 0, '', '', '', 0, 0, 'Max20Text', '', '', ''),
('990', 7, 'MsgRefId', '', '通信级参考号', 0, 3, '', '0', '', '', '20', '', '', 0, 184, 1, '', 0, '', '', '', 0, 0, 'Max20Text', '', '', ''),
('990', 8, 'MsgPrcCd', '', '处理状态', 0, 3, 'PR00', '0', '', '', '8', 'M', '', 0, 88, 1, '', 0, '', '', '', 0, 0, 'Max8Text', '', '', ''),
('990', 9, '</ConfInf>', '', '</ConfInf>', 1, 2, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'ConfInfV01', '', '', ''),
('990', 10, '</ComConf>', '', '</ComConf>', 1, 1, '', '0', '', '', '', '', '', 0, 0, 0, '', 0, '', '', '', 0, 0, 'ComConfV01', '', '', '');
